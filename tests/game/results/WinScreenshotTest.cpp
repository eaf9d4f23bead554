#include "ResultScreenFixture.h"

#include "framework/screens/EUIType.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

#include <cstdlib>
#include <filesystem>

namespace Zor {
namespace {

// The win screen drawn at home in a phone-shaped window, in each language, for the windowed check
// that runs this under Xvfb with VUROVIR_SCREENSHOT_DIR set; without it the test is skipped.
class WinScreenshot : public ResultScreenFixture {
protected:
    void SetUp() override {
        const char* dir = std::getenv("VUROVIR_SCREENSHOT_DIR");
        if (!dir) {
            GTEST_SKIP() << "drawn only in a window, by the windowed screenshot check";
        }
        shots = dir;
        ResultScreenFixture::SetUp();
        engine::Platform::Start(false, 540, 960);
        ASSERT_TRUE(engine::Platform::windowed());
    }
    void TearDown() override {
        if (!shots.empty()) {
            ResultScreenFixture::TearDown();
            engine::Platform::Shutdown();
        }
    }

    std::filesystem::path shots;
};

TEST_F(WinScreenshot, TheWinScreenInBothLanguages) {
    ASSERT_NE(AtHome(), nullptr);
    for (auto [language, name] : {std::pair{ELanguageType::Ch, "win-chinese"}, std::pair{ELanguageType::En, "win-english"}}) {
        LanguageHelper::SetLaunguage(language);
        MainObject()->uiMgr->OpenUISync(Framework::UIWin, {35});
        Frames(3);
        DismissAds();
        Frames(3);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (std::string(name) + ".png")));
        MainObject()->uiMgr->CloseUI(Framework::UIWin);
        Frames(2);
    }
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
}

} // namespace
} // namespace Zor
