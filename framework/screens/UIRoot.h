#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

namespace Framework {

// Conversions between the 3-D world and the screen canvas; the first root made is the instance.
class UIRoot final : public engine::Behaviour {
public:
    static engine::Ref<UIRoot> instance;

    void Awake() override;

    // The world point as seen by the scene camera, in the local coordinates of a screen-space
    // rectangle.
    static glm::vec2 WorldToUIPos(glm::vec3 worldPos, const engine::Camera& sceneCamera,
                                  const engine::RectTransform& uiParent);
    // The world point under the rectangle's position, at the depth between the camera and it.
    static glm::vec3 UIToWorldPos(const engine::RectTransform& rectTransform, const engine::Camera& camera);
};

} // namespace Framework
