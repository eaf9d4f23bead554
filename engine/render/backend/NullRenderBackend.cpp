/*
 * Sizes a read-back picture to the render texture and fills it with four zeros a pixel: 2 by 3
 * gives 24.
 */
#include "engine/render/backend/NullRenderBackend.h"

#include "engine/render/assets/RenderTexture.h"

namespace engine {

bool NullRenderBackend::ReadTexture(const RenderTexture& texture, Png::Image& out) {
    out.width = texture.width();
    out.height = texture.height();
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    return true;
}

} // namespace engine
