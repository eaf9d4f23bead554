#include "ClosetFixture.h"
#include "tests/support/WindowedShot.h"

#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "engine/render/RenderSystem.h"

namespace Zor {
namespace {

// The closet drawn at home in a phone-shaped window, in each language: the skin tab with the fighter
// in its preview, and the head tab with the owned cap worn; for the windowed check that runs this under
// Xvfb with VUROVIR_SCREENSHOT_DIR set, else skipped.
class ClosetScreenshot : public WindowedShot<ClosetFixture> {};

TEST_F(ClosetScreenshot, TheClosetWithItsFighterInBothLanguages) {
    ASSERT_NE(AtHome(), nullptr);
    Own("Head_Cap");
    for (auto [language, name] :
         {std::pair{ELanguageType::Ch, "chinese"}, std::pair{ELanguageType::En, "english"}}) {
        LanguageHelper::SetLaunguage(language);
        Open();
        Frames(30);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / ("closet-skin-" + std::string(name) + ".png")));
        TapAt("Bottom/HeadBtn");
        TapAt(Entry("Head_Cap") + "/Dress");
        Frames(30);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / ("closet-head-" + std::string(name) + ".png")));
        TapAt(Entry("Head_Cap") + "/TakeOff");
        CloseClick();
        // Leaving home closes the screen; the next language's screen is made anew with its texts.
        MainObject()->uiMgr->CloseUI(kId);
        Frames(2);
    }
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
}

} // namespace
} // namespace Zor
