#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Camera;
}

namespace Zor {

class HitCamera;
class MainCamera;
class Role;

// The run's cameras on the main object: the user's main camera, refreshed at every game start, the
// kill camera of an arena battle, and view questions about the user's camera.
class CameraMng : public engine::Behaviour {
public:
    // An arena battle makes its kill camera; every game takes the main camera of the user's current
    // character.
    void OnGameStart();

    // The point lies inside the user's view (viewport x and y within [0, 1], depth not tested).
    bool IsPointInMainView(const glm::vec3& point) const;
    // Viewport coordinates in the user's camera, negated behind it; zero without a user's character.
    glm::vec3 GetViewportInMainView(const glm::vec3& point) const;
    // Screen coordinates in the user's camera, negated behind it; zero without a user's character.
    glm::vec3 GetScreenPointInMainView(const glm::vec3& point) const;
    // The viewport point on a canvas 1080 units wide whose height follows the screen's aspect ratio;
    // zero without a user's character.
    glm::vec2 ViewportToAnchorScreenPoint(const glm::vec2& vp) const;
    // The canvas place of the point's viewport point moved by offset (in viewport units).
    glm::vec2 GetAnchorScreenPointInMainView(const glm::vec3& point, const glm::vec2& offset) const;
    // Refills the list with the spawning manager's fighters still in whose root lies outside the view.
    void GetOutMainViewRoles(std::vector<engine::Ref<Role>>& outMainViewRoles) const;

    // The kill camera's template.
    static constexpr const char* kHitCameraPath = "Assets/ABData/Prefabs/Camera/HitCamera";

    // The kill camera of the current arena battle; reads null once its battle's scene is gone.
    engine::Ref<HitCamera> hitCamera;
    // The main camera of the user's current character, taken at each game start.
    engine::Ref<MainCamera> mainCamera;

    // The user's current character, and its camera; null when there is none.
    static Role* SelfRole();
    static engine::Camera* SelfCamera();

private:
    // Makes the kill camera of an arena battle from its template.
    void MakeHitCamera();
};

} // namespace Zor
