/*
 * Packs rendered glyphs into one square texture, left to right on shelves that stack downwards.
 * Find returns a cached entry or renders the glyph through the font, copies its coverage into the
 * texture and records its coordinates. When the next glyph has no room, Restart empties
 * everything, which also invalidates entry pointers handed out before.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/assets/Texture2D.h"
#include "engine/ui/text/Font.h"

namespace engine {

namespace {

// The empty pixel right of and below each glyph keeps filtered sampling from picking up its
// neighbour.
constexpr int kPadding = 1;

} // namespace

GlyphAtlas::GlyphAtlas(Font& font) : font_(font) {}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Restart() {
    // The first call only creates the texture, so it gives no warning.
    if (texture_) {
        Log::Warning("UI: glyph atlas full, starting over");
    }
    retired_ = std::move(texture_);
    texture_ = std::make_shared<Texture2D>(kSize, kSize);
    texture_->SetPixels(std::vector<uint8_t>(size_t(kSize) * kSize * 4, 0));
    entries_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

const GlyphAtlas::Entry* GlyphAtlas::Find(char32_t code, int size, int style) {
    const uint64_t key = (uint64_t(code) << 24) | (uint64_t(size & 0xFFFF) << 8) | uint64_t(style);
    if (auto found = entries_.find(key); found != entries_.end()) {
        return &found->second;
    }
    Font::Bitmap bitmap;
    // A failure is not cached, so the glyph is rendered again on the next request.
    if (!font_.RenderGlyph(code, size, style, bitmap) || bitmap.width > kSize || bitmap.height > kSize) {
        return nullptr;
    }
    if (!texture_) {
        Restart();
    }
    // Starting a new shelf comes before the height check, since it moves shelfY_ down by the
    // tallest glyph of the old one.
    if (shelfX_ + bitmap.width + kPadding > kSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ + bitmap.height + kPadding > kSize) {
        Restart();
    }
    for (int y = 0; y < bitmap.height; ++y) {
        // Bitmap rows run top down; texture rows bottom up.
        const int row = kSize - 1 - (shelfY_ + y);
        for (int x = 0; x < bitmap.width; ++x) {
            const float a = bitmap.alpha[size_t(y) * bitmap.width + x] / 255.0f;
            texture_->SetPixel(shelfX_ + x, row, {1, 1, 1, a});
        }
    }
    texture_->Apply();
    const float inv = 1.0f / kSize;
    Entry entry{
        {shelfX_ * inv, (kSize - shelfY_ - bitmap.height) * inv, bitmap.width * inv, bitmap.height * inv},
        bitmap.width,
        bitmap.height};
    shelfX_ += bitmap.width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, bitmap.height);
    return &(entries_[key] = entry);
}

} // namespace engine
