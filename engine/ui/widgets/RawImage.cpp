#include "engine/ui/widgets/RawImage.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/draw/UIMesh.h"

namespace engine {

void RawImage::PopulateMesh(UIMesh& mesh) const {
    mesh.AddQuad(rectTransform()->rect(), uvRect, drawColor());
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::RawImage)
