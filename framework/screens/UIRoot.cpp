/*
 * Converts positions between the 3-D world and screen-space UI by way of screen pixels, using the
 * camera the caller passes. The conversions are static and do not need the instance, which the
 * first Awake sets.
 */
#include "framework/screens/UIRoot.h"

#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/RectTransform.h"

#include <cmath>

namespace Framework {

engine::Ref<UIRoot> UIRoot::instance;

void UIRoot::Awake() {
    if (!instance) {
        instance = this;
    }
}

glm::vec2 UIRoot::WorldToUIPos(glm::vec3 worldPos, const engine::Camera& sceneCamera,
                               const engine::RectTransform& uiParent) {
    const glm::vec3 screen = sceneCamera.WorldToScreenPoint(worldPos);
    glm::vec2 local(0);
    uiParent.ScreenPointToLocalPoint(glm::vec2(screen), local);
    return local;
}

glm::vec3 UIRoot::UIToWorldPos(const engine::RectTransform& rectTransform, const engine::Camera& camera) {
    // Screen-space canvases are laid out in screen pixels, so the position is the screen point.
    const glm::vec3 position = rectTransform.transform()->position();
    // A camera at z = -10 and a rectangle at z = 0 give a depth of 10, and abs keeps it positive
    // from either side. The distance is taken along the world z axis, so it suits a camera looking
    // along that axis.
    const float depth = std::abs(camera.transform()->position().z - position.z);
    return camera.ScreenToWorldPoint({position.x, position.y, depth});
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::UIRoot)
