#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace Zor {

class HitCamera;
class MainCamera;

// The run's cameras on the main object: the user's main camera, refreshed at every game start, the
// kill camera of an arena battle, and view questions about the user's camera.
class CameraMng : public engine::Behaviour {
public:
    // Takes the main camera of the user's current character.
    void OnGameStart();

    // The point lies inside the user's view (viewport x and y within [0, 1], depth not tested).
    bool IsPointInMainView(const glm::vec3& point) const;
    // Viewport coordinates in the user's camera, negated behind it; zero without a user's character.
    glm::vec3 GetViewportInMainView(const glm::vec3& point) const;
    // The viewport point on a canvas 1080 units wide whose height follows the screen's aspect ratio.
    glm::vec2 ViewportToAnchorScreenPoint(const glm::vec2& vp) const;

    // The kill camera of the current arena battle; may be absent.
    engine::Ref<HitCamera> hitCamera;
    // The main camera of the user's current character, taken at each game start.
    engine::Ref<MainCamera> mainCamera;

    // The camera of the user's current character; null when there is none.
    static engine::Camera* SelfCamera();
};

} // namespace Zor
