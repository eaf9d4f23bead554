#include "tests/engine/core/LogCapture.h"
#include "tests/game/road/RoadFixture.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"

#include <string>

namespace Zor {
namespace {

using CoinScreenTemplateTest = RoadFixture;

// Every child the coin-round screens look up is in their shipped templates: opening each one writes no
// error line naming its template.
TEST_F(CoinScreenTemplateTest, EveryChildTheCoinRoundScreensAskForIsInTheirTemplates) {
    Main* main = Boot();
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    const std::pair<int32_t, const char*> screens[] = {
        {Framework::BattleCoinUI, "UIBonusCoin"},
        {Framework::BonusCoinOverUI, "UIBonusCoinOver"},
        {Framework::EatCoinUI, "UIEatCoin"},
    };
    for (const auto& [id, name] : screens) {
        SCOPED_TRACE(name);
        LogCapture log;
        main->uiMgr->OpenUISync(id, {10, 2});
        Frames(2);
        Framework::UIController* controller = main->uiMgr->Find(id);
        ASSERT_NE(controller, nullptr);
        EXPECT_NE(controller->view(), nullptr);
        EXPECT_FALSE(log.Contains("template " + std::string(name))) << "a child is missing";
        EXPECT_FALSE(log.Contains("UI:"));
        main->uiMgr->CloseUI(id);
        Frames(1);
    }
}

} // namespace
} // namespace Zor
