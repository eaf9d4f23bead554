/*
 * Moves a joystick knob with the pointer, but only between a call to Init and the next disable.
 * Awake must have found the RectTransform, or Update does nothing.
 */
#include "fighters/input/InputPoint.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/RectTransform.h"

#include <glm/geometric.hpp>

namespace Zor {

void InputPoint::Fields(engine::FieldVisitor& visitor) {
    visitor("circle", circle);
}

void InputPoint::Awake() {
    pointRectTran = gameObject()->GetComponent<engine::RectTransform>();
    if (!pointRectTran) {
        engine::Log::Error("InputPoint: no RectTransform on " + gameObject()->name);
    }
}

void InputPoint::Init(const glm::vec3& initPos) {
    isInit = true;
    originAnchoredPos = {initPos.x, initPos.y};
}

// Enabling the object again is not enough to resume; Init has to be called with a new rest
// position.
void InputPoint::OnDisable() {
    isInit = false;
}

void InputPoint::Update() {
    if (!isInit || !pointRectTran) {
        return;
    }
    glm::vec2 offset = engine::Input::mousePosition() - originAnchoredPos;
    const float length = glm::length(offset);
    // Scales the offset back onto the circle and keeps its direction: with radius 25, an offset of
    // (30, 40) has length 50 and becomes (15, 20).
    if (length > circle) {
        offset *= circle / length;
    }
    pointRectTran->SetAnchoredPosition(offset);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::InputPoint)
