#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

// What a material samples: a picture from content or a render texture.
class Texture : public Asset {
public:
    Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t instanceId() const { return instanceId_; }
    // Counts changes of the pixels or the size, so the backend knows when to upload again.
    uint64_t version() const { return version_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

protected:
    void SetSize(int width, int height);
    void MarkChanged() { ++version_; }

private:
    int width_ = 0;
    int height_ = 0;
    uint64_t instanceId_;
    uint64_t version_ = 1;
};

} // namespace engine
