/*
 * Borrows the user's camera for a look at a scene point, with Begin switching input off and End
 * switching it on again, so each Begin needs a matching End.
 */
#include "game/home/CameraVisit.h"

#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/MainCamera.h"
#include "screens/results/SelfInput.h"

#include "engine/scene/Transform.h"

namespace Zor {

MainCamera* CameraVisit::Rig() {
    const Main* main = Main::Instance.get();
    if (MainCamera* taken = main && main->cameraMng ? main->cameraMng->mainCamera.get() : nullptr) {
        return taken;
    }
    const Role* self = CameraMng::SelfRole();
    return self ? self->mainCamera.get() : nullptr;
}

void CameraVisit::Begin(const engine::Transform& point, float moveSpeed) {
    SelfInput::Set(false);
    if (MainCamera* rig = Rig()) {
        rig->BackToInit(-1);
        rig->SetTargetPos(point.position(), moveSpeed, true);
        rig->SetTargetRotation(point.rotation(), moveSpeed);
    }
}

void CameraVisit::End() {
    if (MainCamera* rig = Rig()) {
        rig->BackToInit(-1);
    }
    // Outside the rig check, so input comes back even if the camera has gone since Begin.
    SelfInput::Set(true);
}

} // namespace Zor
