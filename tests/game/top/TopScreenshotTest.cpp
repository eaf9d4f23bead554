#include "TopScreensFixture.h"
#include "tests/support/WindowedShot.h"

#include "data/archives/PlayerArchive.h"
#include "screens/ELanguageType.h"
#include "screens/top/UITopHandler.h"

#include "engine/render/RenderSystem.h"

namespace Zor {
namespace {

// The top bar with a gold pop-up and the task panel's hint at home, in a phone-shaped window, for the
// windowed check that runs this under Xvfb with VUROVIR_SCREENSHOT_DIR set. Each language is a run of
// its own, set as the start scene sets it, so the hint is in the language of the bar.
class TopBarScreenshot : public WindowedShot<TopScreensFixture>, public testing::WithParamInterface<ELanguageType> {
protected:
    void SetUp() override {
        bootLanguage = static_cast<int>(GetParam());
        WindowedShot<TopScreensFixture>::SetUp();
    }
};

TEST_P(TopBarScreenshot, TheTopBarAndTheHint) {
    ASSERT_NE(AtHome(), nullptr);
    PlayerArchive::SetUserName("Lana");
    PlayerArchive::AddGold(12345 - PlayerArchive::gold());
    Reopen(Framework::TopUI);
    Reopen(Framework::TaskUI);
    UITopHandler::Get()->ShowGold(250);
    Frames(12);
    const std::string name = GetParam() == ELanguageType::Ch ? "top-chinese" : "top-english";
    EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (name + ".png")));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TopBarScreenshot, testing::Values(ELanguageType::Ch, ELanguageType::En));

} // namespace
} // namespace Zor
