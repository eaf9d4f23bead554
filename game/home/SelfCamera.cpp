/*
 * Looks the user's character up afresh on each call and passes its main camera to its camera
 * component, so no pointer is kept between calls and a replaced or removed character is noticed at
 * once. Moves and turns check for the component, the return for the camera.
 */
#include "game/home/SelfCamera.h"

#include "fighters/camera/RoleCamera.h"
#include "fighters/role/Role.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/MainCamera.h"

#include <glm/gtc/quaternion.hpp>

namespace Zor {

MainCamera* SelfCamera::Camera() {
    Role* self = CameraMng::SelfRole();
    return self ? self->mainCamera.get() : nullptr;
}

RoleCamera* SelfCamera::Rig() {
    Role* self = CameraMng::SelfRole();
    return self ? self->rCamera.get() : nullptr;
}

void SelfCamera::MoveTo(const glm::vec3& position, float rate, bool outside) {
    if (RoleCamera* rig = Rig()) {
        rig->SetRoleCameraPos(Camera(), position, rate, outside);
    }
}

void SelfCamera::PitchTo(float angle, float rate) {
    if (RoleCamera* rig = Rig()) {
        rig->SetRoleCameraRotation(Camera(), glm::quat(glm::radians(glm::vec3(angle, 0, 0))), rate);
    }
}

void SelfCamera::BackToInit() {
    if (MainCamera* camera = Camera()) {
        camera->BackToInit(-1);
    }
}

} // namespace Zor
