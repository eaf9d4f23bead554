/*
 * Renders the main camera once more into an off-screen texture of the screen's size, reads the
 * pixels back and writes them as a PNG without alpha. ShotScreen starts the coroutine and returns;
 * Shot does the work after the frame's end and reports a missing camera or a failed read in the
 * log.
 */
#include "framework/tools/VekShotScreen.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/assets/RenderTexture.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/task/Wait.h"

namespace Framework {

std::filesystem::path VekShotScreen::ShotPath() {
    return engine::Application::persistentDataPath() / "shot" / "custom_shot_screen.png";
}

void VekShotScreen::ShotScreen() {
    StartCoroutine(Shot());
}

engine::Task VekShotScreen::Shot() {
    co_await engine::WaitForEndOfFrame();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Log::Error("VekShotScreen: there is no main camera");
        co_return;
    }
    auto texture =
        std::make_shared<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height(), 24);
    // Kept so that the camera gets its own target back; this happens before the read result is
    // checked, so a failed read restores it too.
    std::shared_ptr<engine::RenderTexture> previous = camera->targetTexture();
    camera->SetTargetTexture(texture);
    camera->Render();
    engine::Png::Image image;
    bool read = engine::RenderSystem::Get().backend().ReadTexture(*texture, image);
    camera->SetTargetTexture(previous);
    texture->Release();
    if (!read) {
        engine::Log::Error("VekShotScreen: the picture cannot be read back");
        co_return;
    }
    // Drops every fourth byte: a 1920 x 1080 picture shrinks from 8294400 to 6220800 bytes.
    std::vector<uint8_t> rgb;
    rgb.reserve(image.rgba.size() / 4 * 3);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        rgb.insert(rgb.end(), {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
    }
    std::error_code error;
    std::filesystem::create_directories(ShotPath().parent_path(), error);
    if (engine::Png::Write(ShotPath(), image.width, image.height, 3, rgb)) {
        engine::Log::Info("VekShotScreen: saved " + ShotPath().string());
    }
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::VekShotScreen)
