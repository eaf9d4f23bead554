#pragma once

#include <glm/vec3.hpp>

namespace Zor {

class MainCamera;
class RoleCamera;

// The user's character's camera rig as the home island's stands and zones steer it: moves and turns
// through the character's camera component, and back to the rig's start pose. Every call does nothing
// while the user has no character or the character no camera.
class SelfCamera {
public:
    // Eases to a position: in the world when outside (the rig leaves the character), else local to
    // the rig's parent.
    static void MoveTo(const glm::vec3& position, float rate, bool outside);
    // Eases to the pitch (degrees about x, no yaw or roll).
    static void PitchTo(float angle, float rate);
    // Back to the rig's start pose, attached to the character again.
    static void BackToInit();

private:
    static MainCamera* Camera();
    static RoleCamera* Rig();
};

} // namespace Zor
