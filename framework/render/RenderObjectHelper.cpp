/*
 * Hands a rig's texture to a UI image; if either pointer is null, the image keeps the texture it
 * had.
 */
#include "framework/render/RenderObjectHelper.h"

#include "framework/render/RenderObject.h"

#include "engine/render/assets/RenderTexture.h"
#include "engine/ui/widgets/RawImage.h"

namespace Framework {

void RenderObjectHelper::SetImage(engine::RawImage* image, const RenderObject* renderObject) {
    if (image && renderObject) {
        image->texture = renderObject->renderTexture;
    }
}

} // namespace Framework
