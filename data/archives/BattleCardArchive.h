#pragma once

#include "data/archives/EAwardType.h"

#include <string>
#include <vector>

namespace Zor {

// What the battle cards of the cup track gave: the awards claimed, and for good the unlocked battle
// scenes, buffs, the closet, the magnet and the best cup statue; mirrored in BATTLECARD_INFO. Main
// thread only.
class BattleCardArchive {
public:
    // Fills the values from the loaded BATTLECARD_INFO.
    static void Init();

    // The unlocked battle scenes, in unlock order.
    static const std::vector<std::string>& sceneList();
    static bool closet();
    // The best cup statue held: None, StoneCup, SilverCup or GoldedCup.
    static EAwardType cup();
    static bool magnet();

    static bool CheckAwardAccquired(const std::string& id, bool isNormal);
    static void AccquireAward(const std::string& id, bool isNormal);
    // Saves only when the stored list lacks the scene.
    static void AddScene(const std::string& sceneId);
    // Saves only when the stored list lacks the buff.
    static void AddBuff(const std::string& buff);
    // Read from the stored list.
    static bool HasBuff(const std::string& key);
    static void GetCloset();
    static void AddMagnet();
    // Records a cup statue unless it would lower the one held.
    static void GetCup(EAwardType cupType);
    static const std::vector<std::string>& GetSceneList();
};

} // namespace Zor
