/*
 * Turns the primary pointer's position into an offset from where it was pressed. Press, hold and
 * release are handled in that order, so the press point is set before the offset is measured and a
 * release leaves zero.
 */
#include "framework/tools/JoyStickContronller.h"

#include "engine/input/Input.h"

namespace Framework {

namespace {

// Offsets up to 5 pixels count as none in Moved mode.
constexpr float kDeadZoneSquared = 25;
constexpr float kFollowRate = 5;

} // namespace

void JoyStickContronller::Update(float dt) {
    const glm::vec2 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        _pressedPos = pointer;
    }
    if (engine::Input::GetMouseButton(0)) {
        deltaMove = pointer - _pressedPos;
        if (_mode == EJoyStickMode::Moved) {
            if (glm::dot(deltaMove, deltaMove) <= kDeadZoneSquared) {
                deltaMove = glm::vec2(0.0f);
            } else {
                // With dt 0.02 the press point covers a tenth of the gap: 100 pixels away, it
                // moves 10.
                _pressedPos += (pointer - _pressedPos) * (dt * kFollowRate);
            }
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        deltaMove = glm::vec2(0.0f);
    }
}

} // namespace Framework
