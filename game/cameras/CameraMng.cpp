/*
 * Sets up the battle cameras and works out where world points fall in the view of the user's
 * character. OnGameStart creates the kill camera for a normal fight and takes over the character's
 * main camera. The projection methods do not use those two: they look up the character's own
 * camera through Main at each call, so they follow a change of character. Their results feed the
 * conversion to canvas positions and the list of fighters out of view.
 */
#include "game/cameras/CameraMng.h"

#include "fighters/camera/RoleCamera.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/resources/ResourceManager.h"
#include "game/Main.h"
#include "game/cameras/HitCamera.h"
#include "game/cameras/MainCamera.h"
#include "game/spawning/GameResMng.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Zor {

namespace {

// Width of the canvas the battle screen lays its arrows out on.
constexpr float kCanvasWidth = 1080;

// The point projected by the user's camera, the whole vector negated when it lies behind the camera
// (so an arrow points the right way); zero without a user's character.
template <glm::vec3 (engine::Camera::*Project)(const glm::vec3&) const>
glm::vec3 ProjectInMainView(const glm::vec3& point) {
    const engine::Camera* camera = CameraMng::SelfCamera();
    if (!camera) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 projected = (camera->*Project)(point);
    // The returned z is therefore not negative, and a caller cannot tell from it that the point
    // was behind the camera.
    return projected.z < 0 ? -projected : projected;
}

} // namespace

void CameraMng::OnGameStart() {
    if (Main::CurGameType() == GameType::NormalFight) {
        MakeHitCamera();
    }
    // Without a character at this moment mainCamera keeps its earlier value, as nothing here tries
    // again later.
    if (Role* self = SelfRole()) {
        mainCamera = self->mainCamera;
    }
}

void CameraMng::MakeHitCamera() {
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    engine::GameObject* object = loader ? loader->InstantiatePrefab(kHitCameraPath) : nullptr;
    // A prefab that fails to load and one that lacks the component both end as null and reach the
    // warning below.
    hitCamera = object ? object->GetComponent<HitCamera>() : nullptr;
    if (HitCamera* camera = hitCamera.get()) {
        camera->PostInit();
    } else {
        engine::Log::Warning(std::string("CameraMng: no kill camera from ") + kHitCameraPath);
    }
}

// Yields null as soon as a link is missing, from Main through the battle player to its current
// role, so callers need one check.
Role* CameraMng::SelfRole() {
    const Main* main = Main::Instance.get();
    return main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
}

engine::Camera* CameraMng::SelfCamera() {
    Role* self = SelfRole();
    return self && self->rCamera ? self->rCamera->mCamera.get() : nullptr;
}

// The borders count as in view. Without a camera the answer is false, which makes
// GetOutMainViewRoles report the living roles that have a position root.
bool CameraMng::IsPointInMainView(const glm::vec3& point) const {
    const engine::Camera* camera = SelfCamera();
    if (!camera) {
        return false;
    }
    const glm::vec3 vp = camera->WorldToViewportPoint(point);
    return vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1;
}

glm::vec3 CameraMng::GetViewportInMainView(const glm::vec3& point) const {
    return ProjectInMainView<&engine::Camera::WorldToViewportPoint>(point);
}

glm::vec3 CameraMng::GetScreenPointInMainView(const glm::vec3& point) const {
    return ProjectInMainView<&engine::Camera::WorldToScreenPoint>(point);
}

glm::vec2 CameraMng::ViewportToAnchorScreenPoint(const glm::vec2& vp) const {
    if (!SelfRole()) {
        return glm::vec2(0.0f);
    }
    // The screen is never narrower than a pixel (a fixed size headless), so the ratio is a number.
    const float height = kCanvasWidth / static_cast<float>(engine::Screen::width()) *
                         static_cast<float>(engine::Screen::height());
    // Viewport fractions become canvas units, with the height following the screen's shape. A 540
    // by 1200 screen gives a height of 1080 / 540 * 1200 = 2400, so (0.5, 0.25) lands on (540,
    // 600).
    return {vp.x * kCanvasWidth, vp.y * height};
}

// The offset is added before scaling, so it is in viewport fractions: 0.1 in x moves the result by
// 108 canvas units.
glm::vec2 CameraMng::GetAnchorScreenPointInMainView(const glm::vec3& point, const glm::vec2& offset) const {
    return ViewportToAnchorScreenPoint(glm::vec2(GetViewportInMainView(point)) + offset);
}

void CameraMng::GetOutMainViewRoles(std::vector<engine::Ref<Role>>& outMainViewRoles) const {
    // Emptied before the early return, so a reused list does not keep roles from an earlier call.
    outMainViewRoles.clear();
    const Main* main = Main::Instance.get();
    const GameResMng* spawning = main ? main->gameResMng.get() : nullptr;
    if (!spawning) {
        return;
    }
    for (const engine::Ref<Role>& alive : spawning->aliveRoles) {
        const Role* role = alive.get();
        // Roles without a position root are left out, since there is no point to test. The user's
        // own role is not filtered and is listed too when out of view.
        if (role && role->rCurPosRoot && !IsPointInMainView(role->rCurPosRoot->position())) {
            outMainViewRoles.push_back(alive);
        }
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::CameraMng)
