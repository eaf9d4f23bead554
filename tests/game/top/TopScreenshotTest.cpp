#include "TopScreensFixture.h"
#include "tests/support/WindowedShot.h"

#include "data/archives/PlayerArchive.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"
#include "screens/top/UITaskHandler.h"
#include "screens/top/UITopHandler.h"

#include "engine/render/RenderSystem.h"

namespace Zor {
namespace {

// The top bar with a gold pop-up and the task panel's hint at home, in a phone-shaped window, in each
// language, for the windowed check that runs this under Xvfb with VUROVIR_SCREENSHOT_DIR set.
class TopBarScreenshot : public WindowedShot<TopScreensFixture> {};

TEST_F(TopBarScreenshot, TheTopBarAndTheHintInBothLanguages) {
    ASSERT_NE(AtHome(), nullptr);
    PlayerArchive::SetUserName("Lana");
    PlayerArchive::AddGold(12345 - PlayerArchive::gold());
    for (auto [language, name] : {std::pair{ELanguageType::Ch, "top-chinese"}, std::pair{ELanguageType::En, "top-english"}}) {
        LanguageHelper::SetLaunguage(language);
        Reopen(Framework::TopUI);
        Reopen(Framework::TaskUI);
        UITopHandler::Get()->ShowGold(250);
        Frames(12);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (std::string(name) + ".png")));
    }
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
}

} // namespace
} // namespace Zor
