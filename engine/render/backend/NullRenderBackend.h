#pragma once

#include "engine/render/backend/RenderBackend.h"

namespace engine {

// Draws nothing: the window has no picture and render textures read back as transparent black.
class NullRenderBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void Render(const RenderFrame&) override {}
    bool ReadScreen(Png::Image&) override { return false; }
    bool ReadTexture(const RenderTexture& texture, Png::Image& out) override;
};

} // namespace engine
