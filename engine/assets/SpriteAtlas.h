#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The sheet that makes an image an atlas: "<image>.sprites.json" beside it, of the form
//   {"sprites": [{"name": "coin_icon", "rect": [x, y, width, height], "pivot": [0.5, 0.5],
//                 "border": [left, bottom, right, top], "pixelsPerUnit": 100}, ...]}
// with pixel rectangles measured from the image's top-left corner, as image editors show them; pivot,
// border and pixelsPerUnit may be left out. The content builder and plain content folders read sheets
// through this one class, so both give the same sprite entries: each the sprite's JSON with "texture"
// set to the atlas's asset path.
class SpriteAtlas {
public:
    static constexpr std::string_view kSheetSuffix = ".sprites.json";

    // One sprite as a sheet (or a sprite entry of a bundle) describes it.
    struct Frame {
        std::string name;
        // The atlas's asset path; empty in a sheet, which belongs to the image beside it.
        std::string texture;
        // x, y, width, height in pixels from the image's top-left corner.
        glm::vec4 rect{0};
        // Normalised within the rectangle, from its bottom-left corner.
        glm::vec2 pivot{0.5f};
        // Pixels kept unstretched at the left, bottom, right and top edges.
        glm::vec4 border{0};
        float pixelsPerUnit = 100;
    };
    struct Entry {
        std::string name;
        std::string bytes;
    };

    // The sprite entries of a sheet for the image at texturePath, in sheet order; nothing, with the
    // reason in `error`, when the sheet is malformed or names a sprite twice.
    static std::optional<std::vector<Entry>> ReadSheet(std::string_view sheet, const std::string& texturePath,
                                                       std::string& error);
    // One sprite entry's frame; nothing, with the reason in `error`, when it is malformed.
    static std::optional<Frame> ReadFrame(std::string_view entry, std::string& error);
};

} // namespace engine
