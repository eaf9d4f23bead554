#include "CoinRoundFixture.h"
#include "tests/support/WindowedShot.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>
#include <string>

namespace Zor {
namespace {

// The coin round's HUD, its end banner and its result screen in a phone-shaped window, in each
// language, for the windowed check that runs these under Xvfb with VUROVIR_SCREENSHOT_DIR set;
// skipped without it.
class CoinRoundScreenshot : public WindowedShot<CoinRoundFixture>, public testing::WithParamInterface<ELanguageType> {
protected:
    void BeforeCoinRound() override {
        main->languageType = static_cast<int>(GetParam());
        LanguageHelper::SetLaunguage(GetParam());
    }
    // Frames between the shots go undrawn: the software renderer would take minutes over a round.
    void SetUp() override {
        WindowedShot<CoinRoundFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        engine::Runtime::Get().RemoveSystem(&engine::RenderSystem::Get());
    }
    void Shoot(const std::string& name) {
        engine::Runtime::Get().AddSystem(&engine::RenderSystem::Get());
        Frames(3);
        const std::string language = GetParam() == ELanguageType::Ch ? "zh" : "en";
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (name + "-" + language + ".png")));
        engine::Runtime::Get().RemoveSystem(&engine::RenderSystem::Get());
    }
};

TEST_P(CoinRoundScreenshot, TheHudItsEndAndTheResult) {
    // A round whose user still stands on the arena half a second after the clock, while its result
    // is shot (another seed may drop the user off at once and load home).
    engine::Random::InitState(3);
    // Six seconds left: the clock, the big countdown and the user's tally.
    RunTo(14);
    Shoot("coin-hud");

    ASSERT_GE(FramesUntil([this] { return battleEnds > 0; }), 0) << "the coin round never ended";
    const float end = battleEndTime;
    ASSERT_GE(FramesUntil([end] { return engine::Time::time() - end > 0.5f; }), 0);
    Shoot("coin-end");

    main->uiMgr->OpenUISync(Framework::BonusCoinOverUI, {120, 3});
    Frames(30);
    Shoot("coin-result");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CoinRoundScreenshot, testing::Values(ELanguageType::Ch, ELanguageType::En));

} // namespace
} // namespace Zor
