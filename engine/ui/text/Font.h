#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

class GlyphAtlas;

// A TrueType font read by SDL2_ttf, measured and drawn at any pixel size. Without its file (or for a
// glyph it lacks) it still measures, with stand-in advances, so layout never stops.
class Font final : public Asset {
public:
    enum Style { Normal = 0, Bold = 1, Italic = 2 };

    struct Glyph {
        // Pen advance in pixels.
        float advance = 0;
        // The ink box relative to the pen on the baseline, y up.
        glm::vec2 min{0};
        glm::vec2 max{0};
        bool provided = false;
    };
    struct Metrics {
        float ascent = 0;
        float descent = 0;
        float lineHeight = 0;
    };
    // A glyph's coverage, rows top down, one byte a pixel.
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> alpha;
    };

    static std::shared_ptr<Font> Decode(const std::string& path, std::string_view bytes);
    // The font named by the UiFontPath setting, opened once.
    static std::shared_ptr<Font> Default();

    explicit Font(std::string bytes);
    ~Font() override;

    bool hasFace() const { return !bytes_.empty(); }
    const Glyph& GetGlyph(char32_t code, int size, int style);
    Metrics GetMetrics(int size, int style);
    bool RenderGlyph(char32_t code, int size, int style, Bitmap& out);
    GlyphAtlas& atlas() { return *atlas_; }

private:
    _TTF_Font* Face(int size, int style);

    std::string bytes_;
    std::map<std::pair<int, int>, _TTF_Font*> faces_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unique_ptr<GlyphAtlas> atlas_;
};

} // namespace engine
