#pragma once

#include "engine/platform/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace Zor {

// A fixture drawn in a phone-shaped window, for the windowed screenshot checks that run it under Xvfb
// with VUROVIR_SCREENSHOT_DIR set and read the pictures saved there; without it the test is skipped.
// Base builds the scene; its set-up runs before the window opens.
template <class Base> class WindowedShot : public Base {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        const char* dir = std::getenv("VUROVIR_SCREENSHOT_DIR");
        if (!dir) {
            GTEST_SKIP() << "drawn only in a window, by the windowed screenshot check";
        }
        shots = dir;
        Base::SetUp();
        engine::Platform::Start(false, kWidth, kHeight);
        ASSERT_TRUE(engine::Platform::windowed());
    }
    void TearDown() override {
        if (!shots.empty()) {
            Base::TearDown();
            engine::Platform::Shutdown();
        }
    }

    // Where the pictures go.
    std::filesystem::path shots;
};

} // namespace Zor
