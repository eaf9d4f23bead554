#include "tests/game/home/BuildingPlotFixture.h"
#include "tests/support/WindowedShot.h"

#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"
#include "screens/notices/MainScreens.h"

#include "engine/render/RenderSystem.h"

#include <string>

namespace Zor {
namespace {

// The bridge and building plots drawn at home in a phone-shaped window: the two purchase screens over
// their plots in each language, the finished bridge from the court islet, and the house with both rooms
// built. Run by the windowed check with VUROVIR_SCREENSHOT_DIR set; skipped without it.
class BridgeScreenshot : public WindowedShot<BuildingPlotFixture> {
protected:
    void Shot(const std::string& name, int frames = 90) {
        Frames(frames);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (name + ".png")));
    }
};

TEST_F(BridgeScreenshot, ThePlotsTheirScreensAndWhatTheyBuild) {
    ASSERT_NE(AtHome(), nullptr);
    SetGold(5000);
    for (auto [language, name] : {std::pair{ELanguageType::Ch, "chinese"}, std::pair{ELanguageType::En, "english"}}) {
        LanguageHelper::SetLaunguage(language);
        OpenFrom(*Bridge(), Framework::BridgeUI, BridgeTrigger::kOpenDelay);
        Shot("bridge-panel-" + std::string(name));
        MainScreens::Close(Framework::BridgeUI);
        OpenFrom(*Plot("LivingRoom"), Framework::BuildingUI, BuildingTrigger::kOpenDelay);
        Shot("building-panel-" + std::string(name));
        MainScreens::Close(Framework::BuildingUI);
        MoveSelfTo(kAway);
    }
    LanguageHelper::SetLaunguage(ELanguageType::Ch);

    for (int i = 0; i < Bridge()->maxBridge; ++i) {
        HomeArchives::AddBridge(Bridge()->bridgeId);
        Bridge()->AddBridge();
    }
    HomeArchives::AddBuilding("LivingRoom");
    HomeArchives::AddBuilding("Bedroom");
    HomeArchives::AddBuilding("BasketballCourt");
    while (PlayerArchive::battleCnt() < 6) {
        PlayerArchive::AddBattleCnt();
    }
    VisitAgain();
    // Halfway along the bridge, the island behind and the islet ahead.
    const engine::Transform* start = Bridge()->transform()->Find(BridgeTrigger::kStartPoint);
    MoveSelfTo(start->position() + start->forward() * (2.5f * Bridge()->Offset));
    Shot("bridge-islet", 150);
    MoveSelfTo(ZoneOf(*Plot("LivingRoom")) + glm::vec3(0, 0, 3));
    Shot("rooms-built", 150);
    MoveSelfTo(ZoneOf(*Plot("BasketballCourt")));
    Shot("court-built", 150);
}

} // namespace
} // namespace Zor
