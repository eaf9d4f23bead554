/*
 * Ties each developer switch to its key in the scene data. There is no logic here: the switches
 * are plain public members that other code reads directly.
 */
#include "game/debug/GM.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

void GM::Fields(engine::FieldVisitor& visitor) {
    // The strings are the stored keys, unusual spellings such as mutliPlayer and aprConiVal
    // included. A member can be renamed freely, but changing its string cuts it off from scene
    // data already saved under the old key.
    visitor("aiClose", aiClose);
    visitor("selfCantAtk", selfCantAtk);
    visitor("closeBattleUI", closeBattleUI);
    visitor("userGMPanel", userGMPanel);
    visitor("singleBattleScene", singleBattleScene);
    visitor("singleSceneName", singleSceneName);
    visitor("noSelfInBattle", noSelfInBattle);
    visitor("unlockAll", unlockAll);
    visitor("noAds", noAds);
    visitor("showMoreGold", showMoreGold);
    visitor("closeBonusCoin", closeBonusCoin);
    visitor("notUseLitAnimal", notUseLitAnimal);
    visitor("notGenerEnemies", notGenerEnemies);
    visitor("notGenerWild", notGenerWild);
    visitor("useShrinkCircle", useShrinkCircle);
    visitor("notGenerMapItem", notGenerMapItem);
    visitor("energyPercentUp", energyPercentUp);
    visitor("noRealNameAuth", noRealNameAuth);
    visitor("tobounceEveryMatch", tobounceEveryMatch);
    visitor("mutliPlayer", mutliPlayer);
    visitor("multiCamera", multiCamera);
    // This one is a list of records, and each record names its own keys in GMRoleData::Fields.
    visitor("roledata", roledata);
    visitor("recordBigMove", recordBigMove);
    visitor("homeEatCoinHrzSpeed", homeEatCoinHrzSpeed);
    visitor("homeEatCoinVtcSpeed", homeEatCoinVtcSpeed);
    visitor("aprConiVal", aprConiVal);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GM)
