#include "game/debug/GM.h"

#include "game/Main.h"
#include "game/rules/GRHomePlus.h"
#include "game/rules/GameRuleMng.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace Zor {

namespace {

constexpr engine::KeyCode kBonusCoinKey = engine::KeyCode::B;

} // namespace

void GM::Fields(engine::FieldVisitor& visitor) {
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
    visitor("openBonusCoin", openBonusCoin);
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
    visitor("roledata", roledata);
    visitor("recordBigMove", recordBigMove);
    visitor("homeEatCoinHrzSpeed", homeEatCoinHrzSpeed);
    visitor("homeEatCoinVtcSpeed", homeEatCoinVtcSpeed);
    visitor("aprConiVal", aprConiVal);
}

void GM::Update() {
    if (!engine::Input::GetKeyDown(kBonusCoinKey) || Main::CurGameType() != GameType::Home) {
        return;
    }
    const Main* main = Main::Instance.get();
    GameRuleMng* rules = main ? main->gameRuleMng.get() : nullptr;
    GRHomePlus* home = rules ? rules->homePlus.get() : nullptr;
    if (!home) {
        return;
    }
    home->ShowBounsCoin();
    const engine::GameObject* entry = home->toBattleCoinObj.get();
    if (entry && entry->activeSelf()) {
        home->StartToBonusCoin();
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GM)
