#include "game/cameras/CameraMng.h"

#include "fighters/camera/RoleCamera.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/cameras/HitCamera.h"
#include "game/cameras/MainCamera.h"

#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"

namespace Zor {

namespace {

// Width of the canvas the battle screen lays its arrows out on.
constexpr float kCanvasWidth = 1080;

Role* SelfRole() {
    const Main* main = Main::Instance.get();
    return main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
}

} // namespace

void CameraMng::OnGameStart() {
    if (Role* self = SelfRole()) {
        mainCamera = self->mainCamera;
    }
}

engine::Camera* CameraMng::SelfCamera() {
    Role* self = SelfRole();
    return self && self->rCamera ? self->rCamera->mCamera.get() : nullptr;
}

bool CameraMng::IsPointInMainView(const glm::vec3& point) const {
    const engine::Camera* camera = SelfCamera();
    if (!camera) {
        return false;
    }
    const glm::vec3 vp = camera->WorldToViewportPoint(point);
    return vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1;
}

glm::vec3 CameraMng::GetViewportInMainView(const glm::vec3& point) const {
    const engine::Camera* camera = SelfCamera();
    if (!camera) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 vp = camera->WorldToViewportPoint(point);
    return vp.z < 0 ? -vp : vp;
}

glm::vec2 CameraMng::ViewportToAnchorScreenPoint(const glm::vec2& vp) const {
    if (!SelfRole()) {
        return glm::vec2(0.0f);
    }
    const float height = kCanvasWidth / static_cast<float>(engine::Screen::width()) *
                         static_cast<float>(engine::Screen::height());
    return {vp.x * kCanvasWidth, vp.y * height};
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::CameraMng)
