#pragma once

#include "engine/assets/Asset.h"
#include "engine/ui/core/Rect.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetBundle;
class Texture;

// A rectangle of a texture drawn as one picture: a sprite of an atlas, or a whole texture. Its path
// is the asset path of the atlas (or texture) it belongs to, its name the sprite's own.
class Sprite final : public Asset {
public:
    static constexpr std::string_view kBundleType = "sprite";
    // Sprite pixels per canvas unit at which a sprite shows at its own pixel size.
    static constexpr float kReferencePixelsPerUnit = 100;

    // rect in texture pixels from the bottom-left corner, y up, as texture coordinates run.
    Sprite(std::string name, std::shared_ptr<Texture> texture, const Rect& rect,
           glm::vec2 pivot = glm::vec2(0.5f), float pixelsPerUnit = kReferencePixelsPerUnit,
           glm::vec4 border = glm::vec4(0));
    // A sprite covering the whole texture, unnamed, with the texture's asset path.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec2 pivot = glm::vec2(0.5f),
                                          float pixelsPerUnit = kReferencePixelsPerUnit);

    // A sprite entry of an atlas (see SpriteAtlas). Its texture is the atlas image beside it in the
    // bundle, or, read without a bundle, the image loaded by its asset path. Null, after an error line
    // naming the sprite, when the entry is malformed, the texture is missing or the rectangle does not
    // lie inside it.
    static std::shared_ptr<Sprite> Decode(const std::string& name, std::string_view bytes,
                                          const AssetBundle* bundle);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    // The rectangle in texture coordinates.
    Rect uv() const;
    glm::vec2 pivot() const { return pivot_; }
    // Pixels kept unstretched at the left, bottom, right and top edges.
    glm::vec4 border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    // Texture pixels, y up.
    Rect rect_;
    // Normalised within rect_.
    glm::vec2 pivot_;
    glm::vec4 border_;
    float pixelsPerUnit_;
};

} // namespace engine
