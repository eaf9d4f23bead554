#pragma once

#include "game/debug/GMRoleData.h"

#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace Zor {

// Developer switches set on the main object's scene object, read where the game decides what to run.
// A new component switches nothing off; only the debug screen is on.
class GM : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // Computer-controlled characters get no behaviour tree or path finder, so they never think.
    bool aiClose = false;
    // The user's character cannot be hit.
    bool selfCantAtk = false;
    // The battle HUD is not opened.
    bool closeBattleUI = false;
    // The debug screen opens after every game start.
    bool userGMPanel = true;
    // Every arena battle loads singleSceneName.
    bool singleBattleScene = false;
    std::string singleSceneName;
    // The user's character is neither placed nor made.
    bool noSelfInBattle = false;
    // A first launch gets plenty of gold, diamonds and cups; the cup animation runs for any rank.
    bool unlockAll = false;
    // Kept for the scene data; nothing reads it.
    bool noAds = false;
    // The top bar shows its test grant (gold, cups and diamonds a tap); the shipped game never does.
    bool showMoreGold = false;
    // The coin round is never offered.
    bool closeBonusCoin = false;
    // No roosters, no opponents, no wolves.
    bool notUseLitAnimal = false;
    bool notGenerEnemies = false;
    bool notGenerWild = false;
    // The arena's circle shrinks; otherwise it keeps its size.
    bool useShrinkCircle = false;
    // No map items, normal or quick.
    bool notGenerMapItem = false;
    // The user's character gains 50 energy per gain.
    bool energyPercentUp = false;
    // The real-name verification is skipped.
    bool noRealNameAuth = false;
    // Each cup animation fills the coin-round meter at once.
    bool tobounceEveryMatch = false;
    // Local multi-player: the first opponents are local players with the roles of roledata from its
    // second entry on.
    bool mutliPlayer = false;
    // Kept for the scene data; nothing reads it.
    bool multiCamera = false;
    // The local players' characters and camera depths; entry 0 stands for the user and is not used.
    std::vector<GMRoleData> roledata;
    // A super skill's lead-in uses the character camera's showcase camera.
    bool recordBigMove = false;
    // At home, when above 0, they replace the horizontal and vertical flight speeds.
    int homeEatCoinHrzSpeed = -1;
    int homeEatCoinVtcSpeed = -1;
    // When above 0, replaces the ragdoll's in-air steering factor.
    float aprConiVal = -1;
};

} // namespace Zor
