/*
 * Checks that the name panel, the counters over the heads and the movement joystick find their
 * parts in the shipped templates, and that a template without them leads to error lines. Most
 * tests play up to the second fight and wait for the user's landing, then look at the screens'
 * handlers and views. One test works without a game, calling the handlers on a bare object.
 * Captured log lines serve as evidence wherever a screen reports a problem without stopping.
 */
#include "NameScreensFixture.h"

#include "fighters/input/InputPoint.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Player.h"
#include "screens/battle/RoleTopHolder.h"
#include "screens/names/UIMoveInputHandler.h"
#include "screens/names/UIRoleTopHandler.h"

#include "tests/engine/core/LogCapture.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Zor {
namespace {

class NameScreensTest : public NameScreensFixture {
protected:
    // Other log lines may mention these screens harmlessly, so a line counts only if it starts
    // with "error" and holds one of the names.
    static bool AnyLineNames(const LogCapture& log, std::initializer_list<const char*> names) {
        for (const std::string& line : log.lines) {
            for (const char* name : names) {
                if (line.starts_with("error") && line.find(name) != std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(NameScreensTest, EveryShippedTemplateHasEveryChildItsScreenAsksFor) {
    // Starts before the fight loads, because the screens bind their children while it does.
    LogCapture log;
    ASSERT_NE(ToSecondFight(), nullptr);
    ASSERT_GE(FramesUntil(SelfLanded, kRoundFrames), 0);
    // The game does not open this screen by itself, so it is opened here to have its template
    // checked as well.
    Screens()->OpenUISync(Framework::MoveInputUI, {glm::vec3(200, 300, 0)});
    EXPECT_FALSE(AnyLineNames(log, {"UINamePanel", "UIRoleTop", "RoleTop", "UIMoveInput", "InputPoint"}));
    EXPECT_NE(Panel()->LabelOf(Self()), nullptr);
    EXPECT_NE(Panel()->RingOf(Self()), nullptr);
    auto* tops = Screens()->GetUIHandler<UIRoleTopHandler>(Framework::RoleTopUI);
    ASSERT_NE(tops, nullptr);
    // An empty list would let the loop below pass without looking at a counter.
    ASSERT_FALSE(tops->roleTopsDic.empty());
    for (const auto& holder : tops->roleTopsDic) {
        EXPECT_TRUE(holder->count);
    }
    auto* move = Screens()->GetUIHandler<UIMoveInputHandler>(Framework::MoveInputUI);
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->inputParent);
    EXPECT_TRUE(move->pointHandler);
}

// Uses no fixture, so the handlers run with no round behind them.
TEST(NameScreensWithoutTheirChildren, AreErrorLinesNamingTemplateAndChild) {
    struct Case {
        // A factory, so that each case gets a new handler of its own type.
        std::function<std::unique_ptr<Framework::IUIHandler>()> make;
        const char* templateName;
        const char* line;
    };
    const Case cases[] = {
        {[] { return std::make_unique<UINamePanelHandler>(); }, "UINamePanel",
         "UI template 'UINamePanel': missing object of child 'NamePanel'"},
        {[] { return std::make_unique<UIMoveInputHandler>(); }, "UIMoveInput",
         "UI template 'UIMoveInput': missing object of child 'InputParent'"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // A screen object made from a template that lacks every child.
        engine::GameObject* bare = engine::GameObject::Create(std::string(c.templateName) + "(Clone)");
        std::unique_ptr<Framework::IUIHandler> handler = c.make();
        // The calls follow a screen's life: made, shown, updated. Each must get through with its
        // children missing, or the test would crash before it reads the log.
        handler->OnCreate(bare);
        handler->OnShow({glm::vec3(1, 2, 0)});
        handler->OnLateUpdate(0);
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        engine::Destroy(bare);
    }
}

TEST_F(NameScreensTest, TheMoveInputIsRegisteredButNothingOpensIt) {
    ASSERT_NE(ToSecondFight(), nullptr);
    ASSERT_GE(FramesUntil(SelfLanded, kRoundFrames), 0);
    const Framework::UIController* screen = Screens()->Find(Framework::MoveInputUI);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(dynamic_cast<UIMoveInputHandler*>(screen->handler()), nullptr);
    // The handler exists from registration on, while the view stays null until the screen is first
    // opened.
    EXPECT_EQ(screen->view(), nullptr) << "the player steers by a free drag; the joystick never opens";
}

TEST_F(NameScreensTest, TheMoveInputOpensItsJoystickAtTheGivenPointAndOutlivesSceneLoads) {
    ASSERT_NE(ToSecondFight(), nullptr);
    // The depth of 7 must have no effect: the joystick lands at (240, 360).
    Screens()->OpenUISync(Framework::MoveInputUI, {glm::vec3(240, 360, 7)});
    auto* move = Screens()->GetUIHandler<UIMoveInputHandler>(Framework::MoveInputUI);
    ASSERT_TRUE(move->inputParent);
    EXPECT_EQ(move->inputParent->anchoredPosition(), glm::vec2(240, 360));
    ASSERT_TRUE(move->pointHandler);
    EXPECT_TRUE(move->pointHandler->isInit);
    EXPECT_EQ(move->pointHandler->originAnchoredPos, glm::vec2(240, 360));
    {
        // The capture lives in its own block, so it holds just what the second opening, the one
        // without a point, writes.
        LogCapture log;
        Screens()->OpenUISync(Framework::MoveInputUI);
        EXPECT_TRUE(log.Contains("UIMoveInput: opened without the joystick's point"));
    }
    EndGame();
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    const Framework::UIController* screen = Screens()->Find(Framework::MoveInputUI);
    EXPECT_NE(screen->view(), nullptr) << "the joystick's view survives the load";
    EXPECT_FALSE(screen->isShown()) << "every load hides it";
}

TEST_F(NameScreensTest, TheUsersDiamondCounterPopsUpOverItsHead) {
    ASSERT_NE(ToSecondFight(), nullptr);
    ASSERT_GE(FramesUntil(SelfLanded, kRoundFrames), 0);
    auto* tops = Screens()->GetUIHandler<UIRoleTopHandler>(Framework::RoleTopUI);
    ASSERT_NE(tops, nullptr);
    size_t slotsWithCharacters = 0;
    for (const auto& [idx, slot] : MainObject()->playersDic) {
        // A slot can be without a character, and such a slot gets no counter.
        slotsWithCharacters += slot->curRole ? 1 : 0;
    }
    EXPECT_EQ(tops->roleTopsDic.size(), slotsWithCharacters);
    Player* mine = MainObject()->selfBattlePlayer.get();
    const RoleTopHolder* counter = nullptr;
    for (const auto& holder : tops->roleTopsDic) {
        // Keeps the match found so far, so the later holders do not reset it to null.
        counter = holder->player == mine ? holder.get() : counter;
    }
    ASSERT_NE(counter, nullptr);
    // Past the landing's own change, which shows the counter for a moment too.
    Frames(2 * 60);
    EXPECT_FALSE(counter->go->activeSelf());
    // The amount is a change, so the text is compared with the resulting total and not with 3.
    mine->ChangeDiamondCount(3);
    Frames(1);
    ASSERT_TRUE(counter->go->activeSelf());
    EXPECT_EQ(counter->count->text(), std::to_string(mine->diamondCount));
    const glm::vec3 head = Self()->apr->Head->transform()->position();
    const glm::vec3 at = counter->go->transform()->position();
    // With the head at a height of 1.5 the counter must stand at 3.5, give or take 0.3.
    EXPECT_NEAR(at.y, head.y + 2, 0.3f) << "over the head";
    // Measured over the ground in x and z, since the height has its own check.
    EXPECT_NEAR(glm::distance(glm::vec2(at.x, at.z), glm::vec2(head.x, head.z)), 0, 0.3f);
    Frames(2 * 60);
    EXPECT_FALSE(counter->go->activeSelf()) << "gone a moment after the change";
}

} // namespace
} // namespace Zor
