#include "HomeHudFixture.h"
#include "tests/support/WindowedShot.h"

#include "data/archives/BattleCardArchive.h"
#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "screens/ELanguageType.h"

#include "fighters/role/Role.h"

#include "engine/render/RenderSystem.h"

#include <string>

namespace Zor {
namespace {

// The home screen drawn at home in a phone-shaped window, with everything a player sees on it at once:
// the collect button counting down, the new-weapon and match buttons, the gift marker over a podium
// beside the character and the buy pop-up over its head; then the age notice. Each language is a run
// of its own, set as the start scene sets it, so every screen up is in that language. Run by the
// windowed check with VUROVIR_SCREENSHOT_DIR set; skipped without it.
class HomeHudScreenshot : public WindowedShot<HomeHudFixture>, public testing::WithParamInterface<ELanguageType> {
protected:
    void SetUp() override {
        bootLanguage = static_cast<int>(GetParam());
        WindowedShot<HomeHudFixture>::SetUp();
    }
    static std::string Language() { return GetParam() == ELanguageType::Ch ? "chinese" : "english"; }
};

TEST_P(HomeHudScreenshot, TheHomeScreen) {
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
    Reopen();
    CupHelper* podium = Podium();
    podium->transform()->SetPosition(RootOf(*Self()) + glm::vec3(-5, 0, -1));
    podium->cupGiftPost = podium->transform()->position() + glm::vec3(0, 2, 0);
    Hud()->RefreshGift();
    Hud()->ShowBtn(spot);
    DismissAds();
    Frames(70);
    EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / ("home-hud-" + Language() + ".png")));
    Tap(Child(kHud, "AgeTipsBtn"));
    Frames(3);
    EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / ("home-age-" + Language() + ".png")));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HomeHudScreenshot, testing::Values(ELanguageType::Ch, ELanguageType::En));

} // namespace
} // namespace Zor
