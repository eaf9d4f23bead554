#include "tests/game/home/BuildingPlotFixture.h"

#include "data/archives/HomeArchives.h"
#include "data/static/SDConstant.h"
#include "framework/screens/EUIType.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Zor {
namespace {

// The finished bridge carries the user's fighter from the home island onto the court's islet, walked
// with the arrow keys alone, as far as the court's plot.
class BridgeWalkTest : public BuildingPlotFixture {
protected:
    void TearDown() override {
        HoldKeys(0, 0);
        BuildingPlotFixture::TearDown();
    }
};

TEST_F(BridgeWalkTest, TheFinishedBridgeIsWalkedWithTheKeysOntoTheCourtsPlot) {
    ASSERT_NE(AtHome(), nullptr);
    ASSERT_NE(Bridge(), nullptr);
    SetGold(Bridge()->maxBridge * *StaticData::SDConstant::GetInt("BridgePrice"));
    OpenFrom(*Bridge(), Framework::BridgeUI, BridgeTrigger::kOpenDelay);
    for (int i = 0; i < Bridge()->maxBridge && View(Framework::BridgeUI); ++i) {
        TapConfirm(Framework::BridgeUI);
        Frames(30);
    }
    ASSERT_EQ(HomeArchives::GetBridgeLength("Bridge_1"), Bridge()->maxBridge);
    ASSERT_EQ(View(Framework::BridgeUI), nullptr);
    const BuildingTrigger* court = Plot("BasketballCourt");
    ASSERT_NE(court, nullptr);
    const glm::vec3 zone = ZoneOf(*court);
    ASSERT_LT(zone.x, Bridge()->transform()->position().x) << "the court's plot lies west, over the bridge";

    // West along the bridge, then to and fro on the plot's middle until its screen is up.
    float farthest = RootOf(*Self()).x;
    const int frames = FramesUntil([] { return View(Framework::BuildingUI) != nullptr; }, 60 * 10, [&](int) {
        const float x = RootOf(*Self()).x;
        farthest = std::min(farthest, x);
        HoldKeys(x > zone.x + 0.3f ? -1.0f : x < zone.x - 0.3f ? 1.0f : 0.0f, 0);
    });
    HoldKeys(0, 0);
    EXPECT_GE(frames, 0) << "the court's plot never opened its screen; the fighter got no farther west than x "
                         << farthest << ", the plot's middle is at x " << zone.x;
}

} // namespace
} // namespace Zor
