#include "NameScreensFixture.h"
#include "tests/support/WindowedShot.h"

#include "screens/LanguageHelper.h"

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace Zor {
namespace {

// A running arena battle with its name labels, drawn in a phone-shaped window in both languages, for
// the windowed check that runs this under Xvfb with VUROVIR_SCREENSHOT_DIR set; skipped without it.
class NamesScreenshot : public WindowedShot<NameScreensFixture>,
                        public ::testing::WithParamInterface<ELanguageType> {
protected:
    void TearDown() override {
        SetGameLanguage(ELanguageType::Ch);
        WindowedShot::TearDown();
    }
};

TEST_P(NamesScreenshot, TheNameLabelsOverABattlesFighters) {
    const ELanguageType language = GetParam();
    // The names are drawn from the name table of the language the battle starts in.
    ASSERT_NE(ToSecondFight([language] { SetGameLanguage(language); }), nullptr);
    ColourSlots();
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    Frames(30);
    const std::string name = language == ELanguageType::Ch ? "names-zh" : "names-en";
    EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (name + ".png")));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, NamesScreenshot, ::testing::Values(ELanguageType::Ch, ELanguageType::En));

} // namespace
} // namespace Zor
