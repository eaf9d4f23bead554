#include "game/Main.h"
#include "services/ads/AdsMgr.h"
#include "services/desktop/DesktopPublisherSdk.h"
#include "services/desktop/DesktopScreenAdPresenter.h"
#include "services/sdk/SDKMgr.h"
#include "tests/engine/core/LogCapture.h"

#include "engine/core/Settings.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Zor {
namespace {

// The desktop stand-in's advertisements drawn in a phone-shaped window, for the windowed check that
// runs this under Xvfb with VUROVIR_SCREENSHOT_DIR set and reads the picture; skipped without it.
class AdPanelScreenshot : public ::testing::Test {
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
        DesktopPublisherSdk::Install(std::make_shared<DesktopScreenAdPresenter>());
        engine::GameObject::Create("Game")->AddComponent<Main>();
        hub = engine::GameObject::Create("Main")->AddComponent<SDKMgr>();
        hub->usePrivacy = false;
        hub->closeDorvik = false;
        hub->Init();
    }
    void TearDown() override {
        if (shots.empty()) {
            return;
        }
        engine::Runtime::Reset();
        DesktopPublisherSdk::Uninstall();
        engine::Settings::Reset();
        engine::Platform::Shutdown();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(1.0f / 60);
        }
    }

    LogCapture log;
    std::filesystem::path shots;
    SDKMgr* hub = nullptr;
};

TEST_F(AdPanelScreenshot, TheRewardedVideoPanelOverTheBannerStrip) {
    hub->AdsMgr_->StartBannerAds(true, "banner");
    hub->AdsMgr_->PlayRewardAds({});
    Frames(60);
    EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / "ad-panel.png"));
}

} // namespace
} // namespace Zor
