/*
 * Plays arena battles through the round fixture and checks what the battle HUD shows as the fight
 * goes on. Each fixture test first brings the game to a fight, then fetches the HUD's handler from
 * the screen manager and reads its widgets while frames are run. Steering and knock-offs are done
 * inside the frame loops, so the HUD reacts to a live battle and not to values set on it. Errors
 * logged during the run are gathered by a listener beside this. The rounding of the battle time is
 * checked on its own, without a game.
 */
#include "tests/game/rounds/RoundFixture.h"

#include "tests/support/KnockOff.h"

#include "data/archives/PlayerArchive.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/rules/GameRuleMng.h"
#include "screens/battle/UIBattleHandler.h"
#include "screens/battle/UIEnemyArrowHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Zor {
namespace {

// Collects error lines that mention UIBattle from set-up onwards, so a test can tell whether the
// HUD complained while it was being built.
class BattleHUD : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        // The callback keeps a pointer to this fixture, so it has to be removed in TearDown before
        // the fixture is destroyed. It is added before any test boots the game, which lets it hear
        // the HUD's first lines.
        listener = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error && line.find("UIBattle") != std::string_view::npos) {
                hudErrors.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener);
        RoundFixture::TearDown();
    }

    // Looks the handler up through the running main object, so call it only once a battle has been
    // reached; callers check the result for null.
    static UIBattleHandler* HUD() {
        return MainObject()->uiMgr->GetUIHandler<UIBattleHandler>(Framework::BattleUI);
    }
    // A missing object counts as not shown, and so does one whose parent is inactive. A false
    // result therefore does not prove that the widget exists, which is why the template test
    // checks the references separately.
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    template <class T> static bool Shown(const engine::Ref<T>& component) {
        return component && component->gameObject()->activeInHierarchy();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }
    // Turns seconds into a number of frames at 60 a second, dropping any fraction: 1.5 s is 90
    // frames.
    static int Seconds(float seconds) { return static_cast<int>(seconds * 60); }

    int listener = 0;
    std::vector<std::string> hudErrors;
};

// The kill bar is a long, low panel: its rounded picture is nine-sliced, so the corners keep their round
// instead of the whole picture stretching to the bar's shape.
TEST_F(BattleHUD, TheKillBarsRoundedPanelKeepsItsCorners) {
    ASSERT_NE(ToSecondFight(), nullptr);
    UIBattleHandler* hud = HUD();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->killBar);
    const auto* panel = hud->killBar->GetComponent<engine::Image>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->sprite(), nullptr);
    EXPECT_EQ(panel->type, engine::Image::Type::Sliced);
    const glm::vec4 border = panel->sprite()->border();
    // The smallest of the four borders is tested, so a single side without a border is enough to
    // fail.
    EXPECT_GT(std::min({border.x, border.y, border.z, border.w}), 0.0f) << "the panel's picture has no border";
}

TEST_F(BattleHUD, FindsEveryChildOfItsTemplateInAFight) {
    ASSERT_NE(ToSecondFight(), nullptr);
    UIBattleHandler* hud = HUD();
    ASSERT_NE(hud, nullptr);
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(hudErrors.empty()) << hudErrors.front();
    EXPECT_TRUE(hud->viewRect && hud->firstGameGuide && hud->moveGuide && hud->defenseGuide && hud->bigMoveGuide);
    EXPECT_TRUE(hud->resumeCount && hud->resumeCountAnim && hud->totalCount);
    EXPECT_TRUE(hud->selfHitHolder && hud->selfKillCount && hud->killBar && hud->killBarAnim);
    EXPECT_TRUE(hud->killerName && hud->victimName && hud->arrows);
    EXPECT_TRUE(Shown(hud->arrows)) << "the arrows are shown in an arena battle";
    EXPECT_FALSE(Shown(hud->killBar.get()));
    EXPECT_FALSE(Shown(hud->selfKillCount));
    EXPECT_FALSE(Shown(hud->moveGuide));
    EXPECT_NE(PlayerArchive::guideStep(), UIBattleHandler::kFirstBattleStep);
    EXPECT_FALSE(Shown(hud->firstGameGuide.get())) << "the first-game hint belongs to the first battle only";
}

// The user knocks a fighter off: the counts go down, the kill bar names both for 1.2 s and the user's
// kill counter shows while the kill camera follows the fall.
TEST_F(BattleHUD, CountsKillBarAndKillCounterFollowAKnockOff) {
    ASSERT_NE(ToSecondFight(), nullptr);
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    UIBattleHandler* hud = HUD();
    ASSERT_NE(hud, nullptr);
    const std::string total = std::to_string(Spawning()->mainRoles.size());
    EXPECT_EQ(TextOf(hud->totalCount), total);
    EXPECT_EQ(TextOf(hud->resumeCount), total);

    Role* self = Self();
    ASSERT_NE(self, nullptr);
    engine::Ref<Role> victim;
    for (const auto& role : Spawning()->mainRoles) {
        if (role && role.get() != self && InPlay(*role)) {
            victim = role;
            break;
        }
    }
    ASSERT_TRUE(victim);
    // The name is copied while the victim is still in play, because it is compared with the kill
    // bar only after the death.
    const std::string victimName = victim->roleName;
    bool counterShown = false;
    std::string counterText;
    ASSERT_GE(FramesUntil([] { return Rules()->deadRoleCount > 0; }, kRoundFrames,
                          [&](int frame) {
                              // The counter has to be sampled during the fall: by the time the
                              // death is counted it is expected to be hidden again, so its text is
                              // kept here for the checks below.
                              if (Shown(hud->selfKillCount)) {
                                  counterShown = true;
                                  counterText = TextOf(hud->selfKillCount);
                              }
                              // The knock is repeated every 60 frames for as long as the victim is
                              // in play, so one that fails to send it over the edge does not end
                              // the attempt.
                              if (frame % 60 == 0 && victim && InPlay(*victim)) {
                                  tests::KnockOff(*victim, self, ArenaCentre());
                              }
                          }),
              0);
    Step();
    EXPECT_EQ(TextOf(hud->resumeCount), std::to_string(Spawning()->mainRoles.size() - 1));
    EXPECT_EQ(TextOf(hud->totalCount), total);
    ASSERT_TRUE(Shown(hud->killBar.get()));
    EXPECT_EQ(TextOf(hud->killerName), self->roleName);
    EXPECT_EQ(TextOf(hud->victimName), victimName);
    EXPECT_TRUE(counterShown) << "the kill counter did not show during the fall";
    EXPECT_EQ(counterText, "击败 1");
    EXPECT_FALSE(Shown(hud->selfKillCount)) << "the kill counter stays after the death";

    // 60 frames and then 18 more put the two checks at about 1.0 s and 1.3 s after the death, on
    // either side of the 1.2 s limit.
    Frames(Seconds(1.0f));
    EXPECT_TRUE(Shown(hud->killBar.get()));
    Frames(Seconds(0.3f));
    EXPECT_FALSE(Shown(hud->killBar.get())) << "the kill bar stays past 1.2 s";
}

TEST_F(BattleHUD, GuidesTheFirstBattleAfterTwoSecondsOfMoving) {
    ASSERT_NE(Boot(), nullptr);
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    ASSERT_EQ(PlayerArchive::guideStep(), UIBattleHandler::kFirstBattleStep);
    UIBattleHandler* hud = HUD();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(Shown(hud->firstGameGuide.get()));
    EXPECT_FALSE(Shown(hud->moveGuide));

    // Back and forth about the middle, never near the edge.
    const auto pace = [](int frame) { HoldKeys(frame / 20 % 2 ? -1 : 1, 0); };
    // The condition is never true, so this runs all 90 frames and its result is not needed.
    FramesUntil([] { return false; }, Seconds(1.5f), pace);
    EXPECT_TRUE(Shown(hud->firstGameGuide.get())) << "the hint went before 2 s of moving";
    // With the 90 frames already paced, up to 90 more bring the total to 3 s, so the 2 s mark
    // falls inside this wait.
    ASSERT_GE(FramesUntil([hud] { return Shown(hud->moveGuide); }, Seconds(1.5f), pace), 0);
    HoldKeys(0, 0);
    EXPECT_FALSE(Shown(hud->firstGameGuide.get()));
    EXPECT_TRUE(hud->updateMoveGuide);

    // The guide stands over the user's head, inside the screen.
    const double shownAt = engine::Time::time();
    Frames(2);
    const glm::vec2 at = hud->moveGuide->anchoredPosition();
    const glm::vec2 half = hud->viewRect->rect().size() * 0.5f;
    EXPECT_LT(std::abs(at.x), half.x);
    EXPECT_LT(std::abs(at.y), half.y);

    // 8 s of game time, which the kill camera's slow motion stretches.
    ASSERT_GE(FramesUntil([hud] { return !Shown(hud->moveGuide); }, Seconds(30)), 0);
    EXPECT_NEAR(engine::Time::time() - shownAt, UIBattleHandler::kMoveGuideTime, 0.1);
    EXPECT_TRUE(hud->updateMoveGuide) << "only the end of the first super move stops the guides following";
}

// The time is cut down to the ten below, not rounded to the nearest: 59.9 s gives 50 and 125.5 s
// gives 120, while an exact 60 stays 60.
TEST(BattleHUDTime, IsSentInWholeTensOfSeconds) {
    const struct {
        float seconds;
        int sent;
    } cases[] = {{0, 0}, {9.99f, 0}, {10, 10}, {59.9f, 50}, {60, 60}, {125.5f, 120}};
    for (const auto& c : cases) {
        EXPECT_EQ(UIBattleHandler::BattleTimeTens(c.seconds), c.sent) << c.seconds;
    }
}

} // namespace
} // namespace Zor
