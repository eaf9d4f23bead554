#pragma once

#include "data/archives/EMatchState.h"

#include <string>

namespace Zor {

// The weapons the user owns and each weapon's progress, the weapon in use and the one being unlocked
// on the home island's main-stage station, mirrored in WEAPON. Every change saves WEAPON at once,
// except the per-frame unlock countdown, saved at most once every 30 s of game time. An operation on
// a weapon without an entry changes nothing. Main thread only.
class WeaponArchives {
public:
    // Fills the values from the loaded WEAPON; a weapon in use that is not set becomes the default one.
    static void Init();

    static const std::string& curUseWeapon();
    static const std::string& curMainStageWeapon();

    static bool HasWeapon(const std::string& id);
    // At least 1; 1 without an entry.
    static int GetWeaponLvlWithoutTalent(const std::string& id);
    // The level number the weapon's upgrade rows are looked up with: its talent once chosen.
    static int GetWeaponLvlWithTalent(const std::string& id);
    static int GetWeaponTalentId(const std::string& id);
    static int GetWeaponSkin(const std::string& id);
    static int GetWeaponMatchState(const std::string& weaponId);
    static int GetProgress(const std::string& id);
    // Negative once the wait has passed.
    static float GetWeaponLeftTime(const std::string& id);
    // A weapon not owned, or being tried, shows its super skill.
    static bool CheckWeaponHasSuperSkill(const std::string& id);
    // A random owned weapon that can still be upgraded, else any owned one; empty when none is owned.
    static std::string GetRandomOwnedWeapon();
    // Whole seconds left of the first entry still waiting, in id order; 0 when none waits.
    static int GetLastWeaponFinishTime();

    // Puts a weapon on the main-stage station; a weapon already started keeps its remaining wait.
    static void UnlockWeapon(const std::string& id);
    // The user takes a weapon: it becomes owned and, without an entry, gets one at level 1.
    static void ConfirmNewWeapon(const std::string& weapon);
    static void AddWeapon(const std::string& id);
    // An empty id means the default weapon.
    static void SetWeaponUsed(const std::string& id);
    // Raises the level, never above 13; from level 6 the super skill is unlocked.
    static void UpgradeWeaponLvl(const std::string& id, int lvl);
    static void SetWeaponSkillUnlocked(const std::string& id);
    static void AddProgress(const std::string& id);
    static void SetWeaponTanlentId(const std::string& id, int talentId);
    static void SetWeaponSkin(const std::string& id, int skin);
    static void ChangeWeaponMatchState(const std::string& weaponId, EMatchState state);
    // Shortens the unlock wait by a rewarded advertisement's or a paid speed-up's hours.
    static void SpeedUp(const std::string& id, bool isAd);
    // The station weapon's countdown by the frame's seconds.
    static void Update(float dt);
};

} // namespace Zor
