#pragma once

#include "framework/resources/ResourcesLoader.h"
#include "game/Main.h"
#include "screens/language/DesktopAdLanguage.h"
#include "services/desktop/DesktopDeviceHelper.h"
#include "services/desktop/DesktopPublisherSdk.h"
#include "services/desktop/DesktopScreenAdPresenter.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/ProtectedStore.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unistd.h>

namespace bench {

// The shipped game from an empty data folder, as a player first starts it, in its 540 x 960 window (the
// stand-in's advertisements on the screen, as the game's window has them) or headless: in a window the
// consent accepted with a click on its button, then the logo and the first battle, run until every
// fighter has landed and fights. Each Frame after that is one frame of the battle as the window's loop
// runs it, without its wait for the next sixtieth of a second; every frame still advances the game by a
// sixtieth, so the battle plays as at 60 frames a second.
class ShippedBattle {
public:
    static constexpr float kGameFrame = 1.0f / 60;

    ShippedBattle(const std::string& benchName, bool windowed)
        : data_(std::filesystem::temp_directory_path() /
                ("vurovir-" + benchName + "-bench-" + std::to_string(::getpid()))),
          windowed_(windowed) {
        const char* display = std::getenv("DISPLAY");
        if (windowed_ && (!display || !*display)) {
            error_ = "no display";
            return;
        }
        std::filesystem::remove_all(data_);
        if (!engine::Application::Init(std::filesystem::canonical("/proc/self/exe"), data_)) {
            error_ = "the application did not start";
            return;
        }
        started_ = true;
        engine::Log::SetQuiet(true);
        engine::Preferences::Load(data_ / "prefs.json");
        engine::Settings::Load(data_ / "settings.json");
        engine::ProtectedStore::Open(data_);
        engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
        engine::Physics::LoadSettings("Assets/ABData/Settings/Physics.json");
        Zor::DesktopPublisherSdk::Install(
            windowed_ ? std::make_shared<Zor::DesktopScreenAdPresenter>(Zor::DesktopAdLanguage) : nullptr);
        Zor::DesktopDeviceHelper::Install();
        engine::Platform::Start(!windowed_);
        if (windowed_) {
            SDL_GL_SetSwapInterval(0);
            if (!engine::Platform::windowed()) {
                error_ = "no OpenGL 3.3 window";
                return;
            }
        }
        engine::SceneManager::LoadScene("Launch");
        if (windowed_) {
            for (int i = 0; i < kConsentFrames; ++i) {
                Frame();
            }
            engine::Input::InjectMousePosition(kAcceptButton);
            engine::Input::InjectMouseButton(0, true);
            Frame();
            engine::Input::InjectMouseButton(0, false);
        }
        int waited = 0;
        for (; waited < kMaxStartFrames && !Fighting(); ++waited) {
            Frame();
        }
        if (waited == kMaxStartFrames) {
            error_ = "the first battle did not start";
            return;
        }
        for (int i = 0; i < kLandingFrames; ++i) {
            Frame();
        }
    }
    ~ShippedBattle() {
        if (!started_) {
            return;
        }
        engine::Runtime::Reset();
        Zor::DesktopDeviceHelper::Uninstall();
        Zor::DesktopPublisherSdk::Uninstall();
        engine::Platform::Shutdown();
        engine::Assets::SetSource(nullptr);
        Framework::ResourcesLoader::Reset();
        engine::Log::SetQuiet(false);
        std::filesystem::remove_all(data_);
    }
    ShippedBattle(const ShippedBattle&) = delete;
    ShippedBattle& operator=(const ShippedBattle&) = delete;

    // Why the battle could not be reached; empty once it fights.
    const std::string& error() const { return error_; }

    // One frame as the window's loop runs it, without its wait for the next sixtieth of a second.
    void Frame() const {
        if (windowed_) {
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        }
        engine::Runtime::Get().Frame(kGameFrame);
    }
    static bool Fighting() { return Zor::Main::CurGameType() == Zor::GameType::NormalFight; }

private:
    // Frames of the start scene before its consent dialog is surely up, and most frames to wait for the
    // battle to start after the click.
    static constexpr int kConsentFrames = 60;
    static constexpr int kMaxStartFrames = 3000;
    // Frames from the start of the battle until every fighter has landed and fights.
    static constexpr int kLandingFrames = 600;
    // In a window, the consent dialog's accept button, in pixels from the bottom-left corner of the 540 x 960 window.
    static constexpr glm::vec2 kAcceptButton{378, 960 - 771};

    std::filesystem::path data_;
    bool windowed_;
    std::string error_;
    bool started_ = false;
};

} // namespace bench
