#include "../rounds/RoundFixture.h"
#include "tests/support/WindowedShot.h"

#include "screens/LanguageHelper.h"
#include "screens/matching/UIMatchingHandler.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace Zor {
namespace {

// The matching screen over the load of a fight, drawn in a phone-shaped window in both languages,
// for the windowed check that runs these under Xvfb with VUROVIR_SCREENSHOT_DIR set and reads the
// pictures they save; without it the test is skipped.
class MatchingScreenshot : public WindowedShot<RoundFixture> {
protected:
    void TearDown() override {
        LanguageHelper::SetLaunguage(ELanguageType::Ch);
        WindowedShot::TearDown();
    }
};

TEST_F(MatchingScreenshot, TheMatchingScreenInBothLanguages) {
    for (const auto& [language, name] : {std::pair{ELanguageType::Ch, "matching-zh"}, std::pair{ELanguageType::En, "matching-en"}}) {
        SCOPED_TRACE(name);
        // A fresh run for each language, in the same window.
        RoundFixture::TearDown();
        RoundFixture::SetUp();
        engine::Random::InitState(11);
        Main* main = ToHome();
        ASSERT_NE(main, nullptr);
        LanguageHelper::SetLaunguage(language);
        main->languageType = static_cast<int>(language);
        Rules()->OnSelfDead();
        UIMatchingHandler* screen = nullptr;
        ASSERT_GE(FramesUntil(
                      [&] {
                          screen = main->uiMgr->GetUIHandler<UIMatchingHandler>(Framework::Matching);
                          return screen && screen->matchingGo && screen->matchingGo->activeInHierarchy();
                      },
                      kRoundFrames),
                  0);
        Frames(50);
        ASSERT_TRUE(screen->matchingGo && screen->matchingGo->activeInHierarchy()) << "the matching screen closed early";
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (std::string(name) + ".png")));
    }
}

} // namespace
} // namespace Zor
