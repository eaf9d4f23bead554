#pragma once

namespace engine {
class Transform;
}

namespace Zor {

class MainCamera;

// A short camera visit of the home island: the user's input is off and the user's camera, detached from
// the character, eases to a point of the scene; the end brings both back.
class CameraVisit {
public:
    // Input off; the camera goes back to its initial pose, then out to the point's position and
    // rotation at the rate (a fraction of the way each frame).
    static void Begin(const engine::Transform& point, float moveSpeed);
    // The camera goes back to its initial pose on the character; input on.
    static void End();

private:
    // The user's camera rig: the one the camera manager took, else the current character's.
    static MainCamera* Rig();
};

} // namespace Zor
