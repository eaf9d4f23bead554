#include "../rounds/RoundFixture.h"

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
class MatchingScreenshot : public RoundFixture {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        const char* dir = std::getenv("VUROVIR_SCREENSHOT_DIR");
        if (!dir) {
            GTEST_SKIP() << "drawn only in a window, by the windowed screenshot check";
        }
        shots = dir;
        RoundFixture::SetUp();
        engine::Platform::Start(false, kWidth, kHeight);
        ASSERT_TRUE(engine::Platform::windowed());
    }
    void TearDown() override {
        if (!shots.empty()) {
            LanguageHelper::SetLaunguage(ELanguageType::Ch);
            RoundFixture::TearDown();
            engine::Platform::Shutdown();
        }
    }

    std::filesystem::path shots;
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
