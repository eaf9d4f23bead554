/*
 * Keeps the settings and the created flag of a texture that is drawn into; no storage is allocated
 * here. Changes reach the backend through the version counter, which goes up on a new size, a
 * sample count or a release.
 */
#include "engine/render/assets/RenderTexture.h"

#include "engine/core/Log.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : depth_(depth), format_(format) {
    SetSize(width, height);
}

void RenderTexture::SetAntiAliasing(int samples) {
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8) {
        Log::Warning("RenderTexture: " + std::to_string(samples) + " samples is not 1, 2, 4 or 8; using 1");
        samples = 1;
    }
    antiAliasing_ = samples;
    MarkChanged();
}

bool RenderTexture::Create() {
    if (width() <= 0 || height() <= 0) {
        Log::Error("RenderTexture: cannot create a " + std::to_string(width()) + "x" +
                   std::to_string(height()) + " texture");
        return false;
    }
    created_ = true;
    return true;
}

// Raises the version only if the texture was marked created, so repeated calls change nothing.
void RenderTexture::Release() {
    if (created_) {
        created_ = false;
        MarkChanged();
    }
}

} // namespace engine
