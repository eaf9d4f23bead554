#include "ResultScreenFixture.h"
#include "tests/support/WindowedShot.h"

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
class WinScreenshot : public WindowedShot<ResultScreenFixture> {};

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
