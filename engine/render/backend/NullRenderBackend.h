#pragma once

#include "engine/render/backend/RenderBackend.h"

namespace engine {

// Draws nothing: the window has no picture and render textures read back as transparent black. By
// default the cameras' draws are still gathered, so what a frame would draw can be read back; a
// headless run that nobody reads from leaves them out, as gathering them is about a tenth of its frame.
class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(bool keepsPasses = true) : keepsPasses_(keepsPasses) {}

    const char* name() const override { return "null"; }
    bool drawsPasses() const override { return keepsPasses_; }
    void Render(const RenderFrame&) override {}
    bool ReadScreen(Png::Image&) override { return false; }
    bool ReadTexture(const RenderTexture& texture, Png::Image& out) override;

private:
    bool keepsPasses_;
};

} // namespace engine
