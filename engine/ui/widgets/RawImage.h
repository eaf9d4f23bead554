#pragma once

#include "engine/ui/core/Rect.h"
#include "engine/ui/widgets/Graphic.h"

#include <memory>

namespace engine {

// A texture (a picture or a render texture) shown in a rectangle.
class RawImage final : public Graphic {
public:
    void PopulateMesh(UIMesh& mesh) const override;
    // The texture; without one, the material's own texture, if any.
    const Texture* mainTexture() const override;
    // Sizes the rectangle to the shown part of the texture, one pixel a unit, anchors drawn together at
    // the lower-left one; nothing without a texture.
    void SetNativeSize();

    std::shared_ptr<Texture> texture;
    // The part of the texture shown, in texture coordinates.
    Rect uvRect{0, 0, 1, 1};
};

} // namespace engine
