#pragma once

#include "engine/core/Color.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/core/TextAnchor.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

// Lays a text out in a rectangle: markup, line breaks at spaces and between Chinese characters,
// alignment, line spacing and overflow. Positions are in the rectangle's local space, y up.
class TextGenerator {
public:
    using Anchor = TextAnchor;

    struct Settings {
        Font* font = nullptr;
        int fontSize = 14;
        int fontStyle = 0;
        Color color;
        float lineSpacing = 1;
        Anchor alignment = Anchor::UpperLeft;
        bool richText = true;
        // Break lines at the rectangle's width; otherwise lines run on.
        bool wrap = true;
        // Drop the lines that do not fit the rectangle's height; otherwise they spill over.
        bool truncate = true;
        Rect extents;

        bool operator==(const Settings&) const = default;
    };
    struct Glyph {
        char32_t code = 0;
        int size = 0;
        int style = 0;
        Color color;
        // The pen on the baseline and the advance.
        glm::vec2 pen{0};
        float advance = 0;
        int link = -1;
        int line = 0;
    };
    struct Line {
        // Top of the line and its height.
        float top = 0;
        float height = 0;
        float width = 0;
        size_t firstGlyph = 0;
        size_t glyphCount = 0;
    };
    struct Link {
        std::string id;
        // One box per line the link spans.
        std::vector<Rect> boxes;
    };

    void Populate(std::string_view text, const Settings& settings);

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Link>& links() const { return links_; }
    // The size the whole text needs without wrapping or truncation at this width (wrapping still
    // applies when the settings wrap).
    float preferredWidth() const { return preferredWidth_; }
    float preferredHeight() const { return preferredHeight_; }
    // The link under a local point, or "" when none.
    std::string LinkAt(glm::vec2 localPoint) const;

private:
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    std::vector<Link> links_;
    float preferredWidth_ = 0;
    float preferredHeight_ = 0;
};

} // namespace engine
