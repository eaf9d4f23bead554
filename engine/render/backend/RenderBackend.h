#pragma once

#include "engine/render/assets/Png.h"

namespace engine {

class RenderTexture;
struct RenderFrame;

// Where a frame's camera passes are drawn: the GPU, or nowhere.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual const char* name() const = 0;
    // Whether the frames it is handed need the cameras' draws. The canvases' geometry is gathered
    // either way: it is a small share, and gathering it brings the canvases' meshes up to date.
    virtual bool drawsPasses() const { return true; }
    // Draws the frame's passes in order, then its canvas geometry over them, and, when the frame asks
    // for it, shows the window's picture.
    virtual void Render(const RenderFrame& frame) = 0;
    // The window's last picture, top row first; false when there is none.
    virtual bool ReadScreen(Png::Image& out) = 0;
    // What a render texture holds, top row first.
    virtual bool ReadTexture(const RenderTexture& texture, Png::Image& out) = 0;
};

} // namespace engine
