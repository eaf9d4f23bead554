/*
 * Holds RGBA pixels in memory, bottom row first, and fills them from PNG or TGA bytes. Decode
 * picks a decoder, flips its top-down rows and passes them to SetPixels, which also raises the
 * version. Single-pixel writes leave the version alone until Apply is called, so many edits can
 * share one upload.
 */
#include "engine/render/assets/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/assets/Png.h"
#include "engine/render/assets/Tga.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

constexpr std::string_view kPngSignature = "\x89PNG";

bool IsTgaPath(std::string_view path) {
    if (path.size() < 4) {
        return false;
    }
    std::string suffix(path.substr(path.size() - 4));
    // Lower-cased so that ".TGA" matches too; the unsigned char parameter keeps bytes above 127
    // from reaching std::tolower as negative values.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return suffix == ".tga";
}

// Adding 0.5 rounds to the nearest step instead of truncating: 0.5 becomes 128, and values beyond
// 0 to 1 are clamped first.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

// Starts as opaque white, every byte being 255. The buffer's size is settled here, and SetPixels
// accepts only that many bytes.
Texture2D::Texture2D(int width, int height) : pixels_(static_cast<size_t>(width) * height * 4, 255) {
    SetSize(width, height);
}

void Texture2D::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) {
        Log::Error("Texture2D::SetPixels: " + std::to_string(rgba.size()) + " bytes for a " +
                   std::to_string(width()) + "x" + std::to_string(height()) + " texture");
        return;
    }
    pixels_ = std::move(rgba);
    MarkChanged();
}

// Coordinates outside the picture read the nearest edge pixel. The texture must be at least 1 x 1.
Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width() + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Unlike GetPixel, ignores coordinates outside the picture. In a texture 4 wide, pixel (1, 2)
// starts at byte (2 * 4 + 1) * 4 = 36.
void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return;
    }
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width() + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::string& path, std::string_view bytes) {
    std::string error;
    // A PNG says so in its first bytes; a TGA has no signature, so its name tells.
    const bool tga = !bytes.starts_with(kPngSignature) && IsTgaPath(path);
    // PNG content wins over a ".tga" name, and bytes matching neither go to the PNG decoder, whose
    // error is then logged.
    std::optional<Png::Image> image = tga ? Tga::Decode(bytes, error) : Png::Decode(bytes, error);
    if (!image) {
        Log::Error("Texture " + path + " " + error);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(image->width, image->height);
    Png::FlipRows(image->rgba, image->width, image->height);
    texture->SetPixels(std::move(image->rgba));
    return texture;
}

} // namespace engine
