#pragma once

#include "engine/render/assets/Png.h"

#include <cstdint>

namespace engine {

class RenderTexture;
struct RenderFrame;

// What drawing one shown frame asked of the GPU, with whatever was drawn on request since the last one.
struct RenderStats {
    int draws = 0;
    int glCalls = 0;
    int64_t triangles = 0;
};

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
    // The last shown frame's counts; zero for a backend that draws nothing.
    virtual const RenderStats& frameStats() const {
        static const RenderStats none;
        return none;
    }
};

} // namespace engine
