#pragma once

#include "tests/framework/startup/StartupFixture.h"

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// A launch drawn in a phone-shaped window, for the checks that run these tests under Xvfb with
// VUROVIR_SCREENSHOT_DIR set and read the pictures they save there; without it there is no window
// to draw in and the test is skipped.
class ScreenshotTest : public StartupTest {
protected:
    // Half the reference resolution of the game's screens, so the checks have fewer pixels to read.
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 640;

    void SetUp() override {
        const char* dir = std::getenv("VUROVIR_SCREENSHOT_DIR");
        if (!dir) {
            GTEST_SKIP() << "drawn only in a window, by the windowed screenshot check";
        }
        shots = dir;
        StartupTest::SetUp();
        engine::Platform::Start(false, kWidth, kHeight);
        ASSERT_TRUE(engine::Platform::windowed());
    }
    void TearDown() override {
        if (!shots.empty()) {
            StartupTest::TearDown();
            engine::Platform::Shutdown();
        }
    }
    void Shoot(const std::string& name) {
        Frames(3);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (name + ".png")));
    }

    std::filesystem::path shots;
};
