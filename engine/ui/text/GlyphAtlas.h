#pragma once

#include "engine/ui/core/Rect.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Font;
class Texture2D;

// The drawn glyphs of one font, every size and style in one texture so all texts of the font share a
// batch. Glyphs are packed in shelves as they are first drawn; a full atlas starts over.
class GlyphAtlas {
public:
    struct Entry {
        // Texture coordinates of the bitmap.
        Rect uv;
        // Bitmap size in pixels.
        int width = 0;
        int height = 0;
    };

    explicit GlyphAtlas(Font& font);
    ~GlyphAtlas();

    // The glyph's place, drawing it on first use; null when the font cannot draw.
    const Entry* Find(char32_t code, int size, int style);
    const Texture2D* texture() const { return texture_.get(); }
    // Counts restarts, so a text knows its cached coordinates went stale.
    uint32_t generation() const { return generation_; }

private:
    static constexpr int kSize = 1024;

    void Restart();

    Font& font_;
    std::shared_ptr<Texture2D> texture_;
    // The texture before the last restart: draws batched earlier in the frame of a restart still name it.
    std::shared_ptr<Texture2D> retired_;
    std::unordered_map<uint64_t, Entry> entries_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
