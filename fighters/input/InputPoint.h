#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
}

namespace Zor {

// A joystick knob: while initialised it follows the pointer's offset from its rest position, held
// within its travel radius.
class InputPoint : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Rests the knob at (initPos.x, initPos.y) and starts following the pointer.
    void Init(const glm::vec3& initPos);

    // The knob's travel radius in canvas units.
    float circle = 25;
    // The knob's own rectangle.
    engine::Ref<engine::RectTransform> pointRectTran;
    // The knob's rest position.
    glm::vec2 originAnchoredPos{0};
    // The knob follows the pointer.
    bool isInit = false;
};

} // namespace Zor
