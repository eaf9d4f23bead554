/*
 * Picks the backends at start-up, runs the matching driver and tears everything down again. Start
 * fills one shared state with the window and a flag for SDL; Run and windowed look only at whether
 * that window exists, so a fallback inside Start also decides the driver. Shutdown undoes Start in
 * reverse dependency order. Start comes first, then Run, then Shutdown.
 */
#include "engine/platform/Platform.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowedDriver.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/backend/GLRenderBackend.h"
#include "engine/render/backend/NullRenderBackend.h"
#include "engine/scene/Runtime.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

struct PlatformState {
    std::unique_ptr<Window> window;
    bool sdl = false;
};

PlatformState& State() {
    static PlatformState state;
    return state;
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

void Platform::Start(bool headless, int windowWidth, int windowHeight) {
    PlatformState& state = State();
    RegisterSystems();
    if (!headless && !HasDisplay()) {
        Log::Info("No display found: running headless");
        headless = true;
    }
    if (headless) {
        Screen::Reset();
        // Nothing reads a headless run's frames back, so the cameras' draws are not gathered.
        RenderSystem::Get().SetBackend(std::make_unique<NullRenderBackend>(false));
        AudioSystem::Get().SetDevice(nullptr);
        return;
    }
    // Only events start here. Window::Open brings up video itself, so a video failure leaves SDL
    // running and the audio device can still be tried.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("SDL does not start (") + SDL_GetError() + "): running headless");
        return;
    }
    // Set only after SDL_Init succeeds, so Shutdown calls SDL_Quit only for an SDL that started.
    state.sdl = true;
    state.window = Window::Open(std::string(Application::productName()), windowWidth, windowHeight);
    std::unique_ptr<GLRenderBackend> renderer =
        state.window ? GLRenderBackend::Create(state.window->handle()) : nullptr;
    // Reached both when no window opened and when the renderer could not be made on an open one.
    // The window must go in the second case too, or Run would pick the windowed driver.
    if (!renderer) {
        Log::Warning("No window with OpenGL 3.3: running headless");
        state.window.reset();
        Screen::Reset();
    }
    RenderSystem::Get().SetBackend(std::move(renderer));
    AudioSystem::Get().SetDevice(SdlAudioDevice::Open());
    Log::Info(std::string("Renderer: ") + RenderSystem::Get().backend().name() +
              ", audio: " + AudioSystem::Get().device().name());
}

int64_t Platform::Run(int64_t maxFrames) {
    if (State().window) {
        return WindowedDriver(*State().window).Run(maxFrames);
    }
    return HeadlessDriver().Run(maxFrames);
}

void Platform::Shutdown() {
    PlatformState& state = State();
    // The renderer goes while the window still holds its OpenGL context, and both devices go
    // before SDL quits.
    RenderSystem::Get().SetBackend(nullptr);
    AudioSystem::Get().SetDevice(nullptr);
    state.window.reset();
    if (state.sdl) {
        SDL_Quit();
        // Cleared so that a second Shutdown does not quit SDL again.
        state.sdl = false;
    }
}

bool Platform::windowed() {
    return State().window != nullptr;
}

void Platform::RegisterSystems() {
    Runtime& runtime = Runtime::Get();
    runtime.AddSystem(&InputSystem::Get());
    runtime.AddSystem(&AnimationSystem::Get());
    runtime.AddSystem(&AudioSystem::Get());
    runtime.AddSystem(&RenderSystem::Get());
}

} // namespace engine
