#include "StandInFixture.h"

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

#include <cstdlib>
#include <filesystem>

namespace Zor {
namespace {

// The desktop stand-in's advertisements drawn in a phone-shaped window, for the windowed check that
// runs this under Xvfb with VUROVIR_SCREENSHOT_DIR set and reads the picture; skipped without it.
class AdPanelScreenshot : public StandInFixture {
protected:
    void SetUp() override {
        const char* dir = std::getenv("VUROVIR_SCREENSHOT_DIR");
        if (!dir) {
            GTEST_SKIP() << "drawn only in a window, by the windowed screenshot check";
        }
        shots = dir;
        engine::Runtime::Reset();
        engine::Platform::Start(false, 540, 960);
        ASSERT_TRUE(engine::Platform::windowed());
        StartRun();
    }
    void TearDown() override {
        if (!shots.empty()) {
            StandInFixture::TearDown();
            engine::Platform::Shutdown();
        }
    }

    std::filesystem::path shots;
};

TEST_F(AdPanelScreenshot, TheRewardedVideoPanelOverTheBannerStrip) {
    ads().StartBannerAds(true, "banner");
    ads().PlayRewardAds({});
    Seconds(1);
    EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / "ad-panel.png"));
}

} // namespace
} // namespace Zor
