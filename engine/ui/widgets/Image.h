#pragma once

#include "engine/serial/AssetPath.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/widgets/Graphic.h"

#include <memory>
#include <string>

namespace engine {

class Sprite;

// A picture filling its rectangle, whole, nine-sliced (panels whose corners keep their shape at any
// size) or partly filled (progress bars, cool-down rings): its sprite's part of the atlas texture, or
// plain colour without a sprite.
class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    // Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
    // 1 right, 2 top, 3 left.
    enum Origin { OriginLeftOrBottom = 0, OriginRightOrTop = 1 };

    void Fields(FieldVisitor& visitor) override;
    void Awake() override;
    void PopulateMesh(UIMesh& mesh) const override;
    // The sprite's atlas texture; without a sprite, the material's own texture, if any.
    const Texture* mainTexture() const override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Sizes the rectangle to the sprite's pixels at the reference pixels per unit, anchors drawn
    // together at the lower-left one; nothing without a sprite.
    void SetNativeSize();

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    // 0 to 1.
    float fillAmount = 1;
    bool fillClockwise = true;

private:
    // In templates: "sprite": {"atlas": asset path, "name": sprite name, empty for the whole texture}.
    struct SpriteRef {
        AssetPath atlas;
        std::string name;

        void Fields(FieldVisitor& visitor);
    };

    void PopulateRadial(UIMesh& mesh, float amount, const Rect& uv) const;
    // The sprite's border edges drawn at their own size and the rest stretched between them.
    void PopulateSliced(UIMesh& mesh, const Rect& uv) const;

    std::shared_ptr<Sprite> sprite_;
    // Follows sprite_, so copies of a live image show the same sprite.
    SpriteRef spriteRef_;
};

} // namespace engine
