#pragma once

#include "tests/game/rounds/RoundFixture.h"

#include "ai/controller/RoleAI.h"
#include "data/archives/PlayerArchive.h"
#include "fighters/role/AttackInfo.h"
#include "fighters/weapons/RoleWeapon.h"
#include "framework/util/MathUtil.h"
#include "framework/util/PosUtility.h"
#include "game/debug/GM.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Zor {

// An arena fight after the tutorial's, spawned by the game with its roosters and wolves, in which the
// computer fighters stand unarmed (their AI cleared, their weapons' attacks stopped) so that only the
// animals act and the test's hits count.
class AnimalRoundFixture : public RoundFixture {
protected:
    // Boots to a fight for a player with that many cups (the opponent table's row decides how many
    // fighters, roosters and wolves come), with or without roosters, runs the step (if any) while
    // everyone is still dropping in, and waits until everyone landed. False, with a failure, when it
    // does not come.
    static bool StartFight(int cups, bool roosters = true, const std::function<void()>& whileDropping = {}) {
        const Main* main = ToSecondFight([cups, roosters] {
            PlayerArchive::AddCups(cups);
            MainObject()->gm->notUseLitAnimal = !roosters;
        });
        if (main && whileDropping) {
            whileDropping();
        }
        if (!main || !Spawning() || FramesUntil(AllLanded, kRoundFrames) < 0 ||
            FramesUntil(AnimalsLanded, kRoundFrames) < 0) {
            ADD_FAILURE() << "the fight did not start with everyone landed";
            return false;
        }
        // A fighter's weapon attacks on its own cycle whatever its mind does: a computer fighter's gun
        // would go on shooting whoever stands before it.
        for (Role* opponent : Opponents()) {
            opponent->rAI->ClearThinkData();
            StopWeapon(*opponent);
        }
        return true;
    }
    // The fighter lets every weapon it holds go, leaving none on the ground. Done while everyone is
    // still dropping in, no weapon has attacked yet: a stopped weapon's bullets fly on, and a held melee
    // weapon strikes whatever it touches, attacking or not.
    static void Disarm(Role& fighter) {
        RoleWeapon& weapons = *fighter.rWeapon;
        while (!weapons.rWeaponDatasList.empty()) {
            weapons.DropWeapon(false);
        }
        EXPECT_FALSE(weapons.HasWeapon());
    }
    // The fighter's weapon stops attacking on its own, so only the test's hits strike.
    static void StopWeapon(Role& fighter) {
        fighter.rWeapon->QuitAtk();
        fighter.rWeapon->RemoveRequireAtk();
        fighter.rWeapon->SetCanAtk(false, true);
    }

    static bool AnimalsLanded() {
        const GameResMng* spawning = Spawning();
        for (const auto* list : {&spawning->litAnimals, &spawning->wildAnimals}) {
            for (const engine::Ref<Role>& animal : *list) {
                if (!animal || !animal->isInit || animal->isLeafing) {
                    return false;
                }
            }
        }
        return true;
    }
    static std::vector<Role*> Live(const std::vector<engine::Ref<Role>>& list) {
        std::vector<Role*> live;
        for (const engine::Ref<Role>& entry : list) {
            if (Role* role = entry.get()) {
                live.push_back(role);
            }
        }
        return live;
    }
    static std::vector<Role*> Opponents() {
        std::vector<Role*> opponents;
        for (Role* role : Live(Spawning()->mainRoles)) {
            if (role != Self()) {
                opponents.push_back(role);
            }
        }
        return opponents;
    }

    // A light weapon hit on the victim from the attacker, pushing it up where it stands, delivered as a
    // weapon's hit is; false when the victim does not take a hit now.
    static bool Hit(Role& victim, Role& attacker) {
        if (!victim.CanBeHit(&attacker)) {
            return false;
        }
        AttackInfo info;
        info.attacker = &attacker;
        info.victim = &victim;
        info.hitObjType = HitObjType::Weapon;
        info.hitPoint = RootOf(victim);
        info.hitForce = 100;
        info.hitTime = 0.2f;
        victim.OnBeHit(info, true);
        return true;
    }
    static void StepSeconds(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }
    // Steps until the condition holds, at most the seconds; whether it held.
    static bool Within(float seconds, const std::function<bool()>& done) {
        return FramesUntil(done, static_cast<int>(std::lround(seconds / kFrame))) >= 0;
    }
    static float SpeedBuff(const Role& role, const std::string& key) {
        const auto found = role.apr->speedBuffs.find(key);
        return found == role.apr->speedBuffs.end() ? NAN : found->second;
    }
    // A ground point three units from the character, on the side of the arena's centre turned by the
    // angle about the vertical.
    static glm::vec3 Beside(const Role& role, float degrees) {
        const glm::vec3 at = RootOf(role);
        const glm::vec3 inward = Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(ArenaCentre() - at));
        return at + Framework::PosUtility::RotateDir(inward, glm::vec3(0, 1, 0), degrees) * 3.0f;
    }
    // Places the character's body at the point of the ground, feet down.
    static void Place(Role& role, const glm::vec3& point) {
        role.apr->SetPosition({point.x, RootOf(role).y, point.z});
    }
};

} // namespace Zor
