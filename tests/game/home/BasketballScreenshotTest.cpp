#include "tests/game/home/BasketballFixture.h"
#include "tests/support/WindowedShot.h"

#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "engine/render/RenderSystem.h"

#include <string>

namespace Zor {
namespace {

// The court built at home in a phone-shaped window: the character holding the ball under the hoop
// with the power bar beside it, then the ball purchase screen over the court in each language. Run by
// the windowed check with VUROVIR_SCREENSHOT_DIR set; skipped without it.
class BasketballScreenshot : public WindowedShot<BasketballFixture> {};

TEST_F(BasketballScreenshot, TheCourtWithTheBarAndThePurchaseScreen) {
    HomeWithCourt(5);
    PlayerArchive::AddScore();
    court->RefreshScore();
    HoldBallAt(glm::vec3(1.5f, 0, -3));
    Frames(90);
    EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / "basketball-court.png"));
    for (auto [language, name] : {std::pair{ELanguageType::Ch, "chinese"}, std::pair{ELanguageType::En, "english"}}) {
        LanguageHelper::SetLaunguage(language);
        MainObject()->uiMgr->OpenUISync(kScreen, {});
        Frames(3);
        DismissAds();
        Frames(3);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / ("basketball-panel-" + std::string(name) + ".png")));
        MainObject()->uiMgr->CloseUI(kScreen);
        Frames(2);
    }
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
}

} // namespace
} // namespace Zor
