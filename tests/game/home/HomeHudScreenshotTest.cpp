#include "HomeHudFixture.h"
#include "tests/support/WindowedShot.h"

#include "data/archives/BattleCardArchive.h"
#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "fighters/role/Role.h"

#include "engine/render/RenderSystem.h"

#include <string>

namespace Zor {
namespace {

// The home screen drawn at home in a phone-shaped window, in each language, with everything a
// player sees on it at once: the collect button counting down, the new-weapon and match buttons, the
// gift marker over a podium beside the character and the buy pop-up over its head; then the age
// notice. Run by the windowed check with VUROVIR_SCREENSHOT_DIR set; skipped without it.
class HomeHudScreenshot : public WindowedShot<HomeHudFixture> {};

TEST_F(HomeHudScreenshot, TheHomeScreenInBothLanguages) {
    ASSERT_NE(AtHome(), nullptr);
    HomeArchives::AddBuilding("LivingRoom");
    HomeArchives::SetItem(EHomePlace::LivingRoomShafa, "Sofa");
    PlayerArchive::SaveCollectTime();
    while (PlayerArchive::battleCnt() < 3) {
        PlayerArchive::AddBattleCnt();
    }
    PlayerArchive::AddCups(20);
    BattleCardArchive::AddScene("02 - Worlds 2");
    HomeTrigger* spot = Spot("Lamp", EHomePlace::LivingRoomDeng);
    for (auto [language, name] : {std::pair{ELanguageType::Ch, "chinese"}, std::pair{ELanguageType::En, "english"}}) {
        LanguageHelper::SetLaunguage(language);
        Reopen();
        CupHelper* podium = Podium();
        podium->transform()->SetPosition(RootOf(*Self()) + glm::vec3(-5, 0, -1));
        podium->cupGiftPost = podium->transform()->position() + glm::vec3(0, 2, 0);
        Hud()->RefreshGift();
        Hud()->ShowBtn(spot);
        DismissAds();
        Frames(70);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / ("home-hud-" + std::string(name) + ".png")));
        Tap(Child(kHud, "AgeTipsBtn"));
        Frames(3);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / ("home-age-" + std::string(name) + ".png")));
    }
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
}

} // namespace
} // namespace Zor
