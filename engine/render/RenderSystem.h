#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/System.h"

#include <filesystem>
#include <memory>
#include <span>

namespace engine {

class Camera;
class UISource;

// Gathers each enabled camera's view of the active renderers, in camera depth order, and the canvas
// geometry drawn over them, into a frame and hands it to the backend. The frame stays readable until
// the next one, so tests see exactly what was drawn whichever backend runs.
class RenderSystem final : public System {
public:
    static RenderSystem& Get();

    // The null backend until the platform sets a real one; null sets the default null backend.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    // Where each shown frame's canvas geometry comes from; null for none.
    void SetUISource(UISource* source) { uiSource_ = source; }

    void OnLateFrame() override;
    void OnRender() override;

    // Draws one camera now, into its target, without showing the window.
    void RenderCamera(Camera& camera);

    const RenderFrame& lastFrame() const { return frame_; }
    // The passes of the last frame, in drawing order.
    std::span<const CameraPass> passes() const { return {frame_.passes.data(), frame_.passCount}; }

    // Writes the window's last picture as PNG; false after a log line when there is none.
    bool SaveScreenshot(const std::filesystem::path& file);

private:
    RenderSystem();

    void BeginFrame(bool present);
    // Every enabled camera's pass, in depth order.
    void AddCameraPasses();
    void AddPass(Camera& camera);

    std::unique_ptr<RenderBackend> backend_;
    UISource* uiSource_ = nullptr;
    RenderFrame frame_;
    std::vector<Camera*> sortedCameras_;
    // The merge buffers of the camera and draw sorts, kept so a steady frame sorts without allocating.
    std::vector<Camera*> cameraSortScratch_;
    std::vector<DrawCommand> drawSortScratch_;
    std::vector<DrawBatch> batchSortScratch_;
};

} // namespace engine
