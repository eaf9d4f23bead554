#include "WheelFixture.h"
#include "tests/support/WindowedShot.h"

#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

#include <filesystem>

namespace Zor {
namespace {

// The prize wheel drawn at home in a phone-shaped window, in each language: the wheel waiting for its
// spin, the result panel of a thousand gold, and the weapon trial offer that leads to it; for the
// windowed check that runs this under Xvfb with VUROVIR_SCREENSHOT_DIR set, else skipped.
class PrizeWheelScreenshot : public WindowedShot<WheelFixture> {
protected:
    void Save(const std::string& name) {
        Frames(3);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (name + ".png")));
    }
};

TEST_F(PrizeWheelScreenshot, TheWheelItsResultAndTheTrialOfferInBothLanguages) {
    ASSERT_NE(AtHome(), nullptr);
    for (auto [language, name] :
         {std::pair{ELanguageType::Ch, "chinese"}, std::pair{ELanguageType::En, "english"}}) {
        LanguageHelper::SetLaunguage(language);
        OpenWheel();
        Save("prize-wheel-" + std::string(name));
        SpinTo(2, UIZhuanPanHandler::kMinTurns);
        Save("prize-spun-" + std::string(name));
        WaitForResult();
        Save("prize-result-" + std::string(name));
        Tap(Child(kWheel, "FinalGet/Close"));
        Frames(2 * kSecond);
        OpenTry("Bazooka");
        Save("weapon-try-" + std::string(name));
        Tap(Child(kTry, "Confirm/Close"));
        Frames(2);
    }
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
}

} // namespace
} // namespace Zor
