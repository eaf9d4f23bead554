#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

// What the player pressed and touched, as seen by this frame. Events from the window and from tests
// go through the same Inject calls; they are queued and take effect at the start of the next frame.
// Each key, button and finger changes state at most once a frame, so a press and release that land
// in one frame are seen as down in one frame and up in the next. On the desktop the left mouse
// button is also touch 0; finger 0 is also the primary pointer (mouse button 0).
class Input {
public:
    enum class TouchAction { Down, Move, Up, Cancel };

    static void InjectKey(KeyCode key, bool down);
    static void InjectMouseButton(int button, bool down);
    static void InjectMousePosition(const glm::vec2& position);
    static void InjectTouch(int fingerId, TouchAction action, const glm::vec2& position);
    // Mouse-wheel movement in notches, y positive away from the player.
    static void InjectMouseScroll(const glm::vec2& notches);
    // The mouse's own movement in screen pixels (y up), also while the pointer is locked in place.
    static void InjectMouseDelta(const glm::vec2& pixels);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    // The wheel's movement this frame, in notches.
    static glm::vec2 mouseScrollDelta();
    // The mouse's movement this frame, in pixels.
    static glm::vec2 mouseDelta();

    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();

    // "Horizontal" (A, D, left and right arrows) and "Vertical" (S, W, down and up arrows): GetAxisRaw
    // is −1, 0 or 1; GetAxis eases toward it at 3 units a second, and snaps to 0 on reversal.
    // "Mouse X" and "Mouse Y": the mouse's movement this frame, a tenth of a unit per pixel.
    // Unknown axes read 0 after an error line.
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);

    // Applies the queued events; the input system calls it at the start of each frame.
    static void BeginFrame(float unscaledDeltaTime);
    // Forgets every key, touch and queued event, and frees and shows the pointer.
    static void Reset();
};

} // namespace engine
