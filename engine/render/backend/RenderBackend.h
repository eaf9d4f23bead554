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
    // Whether the frames it is handed need the cameras' draws; the UI geometry is always gathered,
    // as the screens' layout and hit tests use it.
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
