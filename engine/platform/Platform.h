#pragma once

#include "engine/render/Screen.h"

#include <cstdint>

namespace engine {

// The one place where the backends are chosen at start-up: a window with OpenGL and SDL sound when
// a display is there and headless was not asked for, else the null renderer and silent audio run
// by the headless driver. Either way the same engine systems step the same game.
class Platform {
public:
    // The desktop window opens the shape of a phone held upright; it can be resized, and the canvas
    // scalers keep the screens laid out at any size.
    static constexpr int kWindowWidth = 540;
    static constexpr int kWindowHeight = 960;

    // Never fails: whatever cannot be opened falls back to its null backend, with a log line. The
    // window opens at the given size in points.
    static void Start(bool headless, int windowWidth = kWindowWidth, int windowHeight = kWindowHeight);
    // Runs frames with the chosen driver; see the drivers for maxFrames.
    static int64_t Run(int64_t maxFrames);
    // Frees the backends before the window and the SDL subsystems go.
    static void Shutdown();
    static bool windowed();

    // Adds input, animation, audio and rendering to the frame loop. Runtime::Reset clears the list,
    // so start-up and tests call it again after a reset; adding twice changes nothing.
    static void RegisterSystems();
};

} // namespace engine
