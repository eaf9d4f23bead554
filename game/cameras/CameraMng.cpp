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

} // namespace

void CameraMng::OnGameStart() {
    if (Main::CurGameType() == GameType::NormalFight) {
        MakeHitCamera();
    }
    if (Role* self = SelfRole()) {
        mainCamera = self->mainCamera;
    }
}

void CameraMng::MakeHitCamera() {
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    engine::GameObject* object = loader ? loader->InstantiatePrefab(kHitCameraPath) : nullptr;
    hitCamera = object ? object->GetComponent<HitCamera>() : nullptr;
    if (HitCamera* camera = hitCamera.get()) {
        camera->PostInit();
    } else {
        engine::Log::Warning(std::string("CameraMng: no kill camera from ") + kHitCameraPath);
    }
}

Role* CameraMng::SelfRole() {
    const Main* main = Main::Instance.get();
    return main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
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

glm::vec3 CameraMng::GetScreenPointInMainView(const glm::vec3& point) const {
    const engine::Camera* camera = SelfCamera();
    if (!camera) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    return screen.z < 0 ? -screen : screen;
}

glm::vec2 CameraMng::ViewportToAnchorScreenPoint(const glm::vec2& vp) const {
    if (!SelfRole()) {
        return glm::vec2(0.0f);
    }
    // A window with no width yet (minimised, or not opened) has no aspect ratio: the default
    // screen's stands in for it.
    const bool sized = engine::Screen::width() > 0;
    const float width = static_cast<float>(sized ? engine::Screen::width() : engine::Screen::kDefaultWidth);
    const float height = static_cast<float>(sized ? engine::Screen::height() : engine::Screen::kDefaultHeight);
    return {vp.x * kCanvasWidth, vp.y * (kCanvasWidth / width * height)};
}

glm::vec2 CameraMng::GetAnchorScreenPointInMainView(const glm::vec3& point, const glm::vec2& offset) const {
    return ViewportToAnchorScreenPoint(glm::vec2(GetViewportInMainView(point)) + offset);
}

void CameraMng::GetOutMainViewRoles(std::vector<engine::Ref<Role>>& outMainViewRoles) const {
    outMainViewRoles.clear();
    const Main* main = Main::Instance.get();
    const GameResMng* spawning = main ? main->gameResMng.get() : nullptr;
    if (!spawning) {
        return;
    }
    for (const engine::Ref<Role>& alive : spawning->aliveRoles) {
        const Role* role = alive.get();
        if (role && role->rCurPosRoot && !IsPointInMainView(role->rCurPosRoot->position())) {
            outMainViewRoles.push_back(alive);
        }
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::CameraMng)
