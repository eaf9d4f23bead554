/*
 * Draws one quad showing the uvRect part of a texture, falling back to the material's texture when
 * none is set.
 */
#include "engine/ui/widgets/RawImage.h"

#include "engine/render/assets/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/draw/UIMesh.h"

namespace engine {

void RawImage::PopulateMesh(UIMesh& mesh) const {
    mesh.AddQuad(rectTransform()->rect(), uvRect, drawColor());
}

const Texture* RawImage::mainTexture() const {
    if (texture) {
        return texture.get();
    }
    return Graphic::mainTexture();
}

void RawImage::SetNativeSize() {
    if (!texture) {
        return;
    }
    // Only the shown part counts: a texture 256 wide with a uvRect width of 0.5 gives 128 units.
    const glm::vec2 size(texture->width() * uvRect.width, texture->height() * uvRect.height);
    RectTransform* rect = rectTransform();
    rect->SetAnchors(rect->anchorMin(), rect->anchorMin());
    rect->SetSizeDelta(size);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::RawImage)
