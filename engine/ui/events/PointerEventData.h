#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

#include <glm/glm.hpp>

namespace engine {

// One finger's state as the canvas sees it, handed to every pointer event of that finger.
struct PointerEventData {
    int pointerId = 0;
    // Screen pixels from the lower-left corner.
    glm::vec2 position{0};
    // Movement since the last frame.
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    glm::vec2 scrollDelta{0};
    // The topmost object under the finger, or none.
    Ref<GameObject> pointerCurrentRaycast;
    // The object that received the enter event.
    Ref<GameObject> pointerEnter;
    // The object that took the press, and the one first hit by it.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    // The object that takes the drag.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    // Cleared once a drag starts elsewhere, so the release is no click.
    bool eligibleForClick = false;
    bool pressed = false;
    // Set by a handler that consumed the event.
    bool used = false;
};

} // namespace engine
