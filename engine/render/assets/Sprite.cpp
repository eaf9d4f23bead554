/*
 * Builds sprites, each a pixel rectangle over a shared texture, either from a whole texture or
 * from an atlas entry. Decode parses the entry, finds its texture, checks the rectangle against
 * the texture's size and turns it from top-down to bottom-up before constructing the sprite. The
 * sprite keeps pixels, and uv() converts them to texture coordinates on each call.
 */
#include "engine/render/assets/Sprite.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "engine/render/assets/Texture2D.h"

namespace engine {

namespace {

// A bundle is searched first; without one, or when it has no such entry, the path is loaded
// through Assets.
std::shared_ptr<Texture2D> AtlasTexture(const std::string& path, const AssetBundle* bundle) {
    const BundleAsset* beside = bundle ? bundle->Find(path) : nullptr;
    return beside ? beside->As<Texture2D>() : Assets::Load<Texture2D>(path);
}

} // namespace

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, const Rect& rect, glm::vec2 pivot,
               float pixelsPerUnit, glm::vec4 border)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot), border_(border),
      pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        return nullptr;
    }
    const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // Copied before the texture pointer is moved into the constructor, after which it can no
    // longer be read here.
    std::string path = texture->path;
    auto sprite = std::make_shared<Sprite>(std::string(), std::move(texture), whole, pivot, pixelsPerUnit);
    sprite->path = std::move(path);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Decode(const std::string& name, std::string_view bytes,
                                       const AssetBundle* bundle) {
    std::string error;
    std::optional<SpriteAtlas::Frame> frame = SpriteAtlas::ReadFrame(bytes, error);
    if (frame && frame->texture.empty()) {
        error = "names no atlas texture";
    }
    // The error text is the single failure test for both cases above. Reading frame below relies
    // on ReadFrame filling it whenever it returns nothing.
    if (!error.empty()) {
        Log::Error("Sprite " + name + " " + error);
        return nullptr;
    }
    std::shared_ptr<Texture2D> texture = AtlasTexture(frame->texture, bundle);
    if (!texture) {
        Log::Error("Sprite " + name + ": its atlas texture " + frame->texture + " cannot be loaded");
        return nullptr;
    }
    // Holds x, y, width and height with y counted from the top. In a texture 256 high, y 10 with
    // height 30 becomes a bottom edge of 256 - 10 - 30 = 216.
    const glm::vec4 r = frame->rect;
    const auto width = static_cast<float>(texture->width());
    const auto height = static_cast<float>(texture->height());
    if (r.x + r.z > width || r.y + r.w > height) {
        Log::Error("Sprite " + name + ": its rect lies outside the " + std::to_string(texture->width()) +
                   "x" + std::to_string(texture->height()) + " atlas " + frame->texture);
        return nullptr;
    }
    // The sheet measures from the top, the texture from the bottom.
    const Rect rect{r.x, height - r.y - r.w, r.z, r.w};
    auto sprite = std::make_shared<Sprite>(name, std::move(texture), rect, frame->pivot, frame->pixelsPerUnit,
                                           frame->border);
    sprite->path = frame->texture;
    return sprite;
}

// Divides the corners by the texture's current size: a 32 x 32 rectangle at (64, 0) in a 128 x 64
// texture spans (0.5, 0) to (0.75, 0.5). Without a texture, or with an empty one, it answers the
// full range and so avoids dividing by zero.
Rect Sprite::uv() const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) {
        return {0, 0, 1, 1};
    }
    const glm::vec2 size(texture_->width(), texture_->height());
    return Rect::MinMax(rect_.min() / size, rect_.max() / size);
}

} // namespace engine
