#pragma once

#include "engine/render/assets/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 };

// A texture a camera draws into. The backend makes its storage on first use; Release frees it and a
// later use makes it again.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    // Samples per pixel: 1, 2, 4 or 8.
    int antiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples);

    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

private:
    int depth_;
    RenderTextureFormat format_;
    int antiAliasing_ = 1;
    bool created_ = false;
};

} // namespace engine
