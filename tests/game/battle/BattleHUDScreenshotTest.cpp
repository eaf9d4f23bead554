#include "tests/game/rounds/RoundFixture.h"
#include "tests/support/WindowedShot.h"

#include "game/rules/GameRuleMng.h"
#include "screens/LanguageHelper.h"

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace Zor {
namespace {

// The battle HUD over a running arena battle in a phone-shaped window, in both languages, for the
// windowed check that runs these under Xvfb with VUROVIR_SCREENSHOT_DIR set; skipped without it.
class BattleHUDScreenshot : public WindowedShot<RoundFixture>, public testing::WithParamInterface<int> {
protected:
    // Walks the user's fighter to and fro across the arena's centre, steering back towards it, so
    // the held keys show a moving fighter without walking it off the edge: the user's fall would end
    // the battle before a knocked opponent falls to its death.
    static void SwayAroundCentre(const Role& self, int frame) {
        constexpr float kSway = 3;
        constexpr float kNear = 0.5f;
        const glm::vec3 target = ArenaCentre() + glm::vec3(frame / 90 % 2 ? -kSway : kSway, 0, 0);
        const glm::vec3 to = target - RootOf(self);
        HoldKeys(std::abs(to.x) > kNear ? to.x : 0, std::abs(to.z) > kNear ? to.z : 0);
    }
};

// Shot just after the user knocked a fighter off: the counts, the kill bar and the arrows all show.
TEST_P(BattleHUDScreenshot, AfterAKnockOff) {
    ASSERT_NE(ToSecondFight([] {
                  MainObject()->languageType = GetParam();
                  LanguageHelper::SetLaunguage(static_cast<ELanguageType>(GetParam()));
              }),
              nullptr);
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    Role* self = Self();
    ASSERT_NE(self, nullptr);
    ASSERT_GE(FramesUntil([] { return Rules()->deadRoleCount > 0; }, kRoundFrames,
                          [self](int frame) {
                              SwayAroundCentre(*self, frame);
                              KnockOffAnOpponentEachSecond(*self, frame);
                          }),
              0);
    HoldKeys(0, 0);
    Frames(12);
    EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(
        shots / (std::string("battle-hud-") + (GetParam() == 0 ? "zh" : "en") + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleHUDScreenshot, testing::Values(0, 1));

} // namespace
} // namespace Zor
