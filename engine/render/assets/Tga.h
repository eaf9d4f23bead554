#pragma once

#include "engine/render/assets/Png.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Truevision TGA reading: true-colour pictures of 24 or 32 bits a pixel, raw (type 2) or run-length
// coded (type 10), in either row order; always handed back as 8-bit RGBA with the first row at the top.
class Tga {
public:
    // The same picture record and size limit as PNG's.
    using Image = Png::Image;
    static constexpr int kMaxSide = Png::kMaxSide;

    // Nothing, with the reason in `error` ("is not a readable TGA: ..."), for any other kind of picture,
    // a cut-off file or a picture longer than kMaxSide on a side.
    static std::optional<Image> Decode(std::string_view bytes, std::string& error);
};

} // namespace engine
