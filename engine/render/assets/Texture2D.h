#pragma once

#include "engine/core/Color.h"
#include "engine/render/assets/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An RGBA picture with 8 bits a channel, rows from the bottom up as the GPU reads them.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height);

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixels(std::vector<uint8_t> rgba);
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Hands changed pixels to the backend.
    void Apply() { MarkChanged(); }

    // A PNG file, or a TGA one by its ".tga" name; null and an error line when it cannot be read.
    static std::shared_ptr<Texture2D> Decode(const std::string& path, std::string_view bytes);

private:
    std::vector<uint8_t> pixels_;
};

} // namespace engine
