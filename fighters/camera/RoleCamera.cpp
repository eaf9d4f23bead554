/*
 * Drives one character's camera, with mCamera as the shared pivot. Init must run first: it stores
 * the owner through which the rig is reached and takes the rig's camera. Each update then casts a
 * ray from mCamera to the character and compares the walls hit with those already faded, fading
 * new ones and restoring the rest. The framing methods only hand targets to the camera rig passed
 * in, while the showcase pair points mCamera at a temporary camera and back again.
 */
#include "fighters/camera/RoleCamera.h"

#include "data/static/SDConstant.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/util/MathUtil.h"
#include "framework/util/Util.h"
#include "game/Main.h"
#include "game/cameras/MainCamera.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/serial/Instantiate.h"

#include <algorithm>
#include <glm/glm.hpp>

namespace Zor {

namespace {

bool Contains(const std::vector<engine::Ref<engine::GameObject>>& objects, const engine::GameObject* obj) {
    return std::any_of(objects.begin(), objects.end(), [obj](const auto& ref) { return ref == obj; });
}

// Every mesh renderer in the object's tree, switched-off ones included.
template <class Fn> void ForEachMeshRenderer(engine::GameObject* obj, Fn&& fn) {
    std::vector<engine::MeshRenderer*> renderers;
    obj->GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) {
        fn(renderer);
    }
}

} // namespace

// Just these two values come from the template; the other fields are filled at run time.
void RoleCamera::Fields(engine::FieldVisitor& visitor) {
    visitor("bigMoveRecordCameraPref", bigMoveRecordCameraPref);
    visitor("leafingCameraPos", leafingCameraPos);
}

void RoleCamera::Init(Role* owner) {
    role = owner;
    targetTransparents.clear();
    targetTransparents.reserve(kMaxHits);
    _waitDeleteTransprentGo.reserve(kMaxHits);
    // The effect camera draws over this one by its higher depth, so there is no stack to join.
    if (MainCamera* rig = Rig()) {
        // The rig's holder is a position marker of the character; unturned, the rig frames the arena
        // the same way whichever way the character was placed facing, so move input turned into a
        // camera's frame means the same for every character.
        if (engine::Transform* holder = rig->transform()->parent()) {
            // glm takes w first, so this is the identity rotation.
            holder->SetRotation(glm::quat(1, 0, 0, 0));
        }
        mCamera = rig->gameObject()->GetComponentInChildren<engine::Camera>(true);
    }
    if (mCamera) {
        mCamera->SetEnabled(false);
    }
}

// Resets the recorded framing values only; the rig gets no new target until the next framing call.
void RoleCamera::OnGameStart() {
    curCameraYoffsetMulti = 1;
    curCameraYOffset = 0;
}

void RoleCamera::OnDie() {
    ClearTransparents();
}

void RoleCamera::OnUpdate() {
    const Main* main = Main::Instance.get();
    const WeaponsDatabase* db = main ? main->weaponDB : nullptr;
    engine::Transform* root = role ? role->rCurPosRoot.get() : nullptr;
    if (!CanSeeThrough() || !db || !root) {
        // Walls faded for this character must not stay see-through once it no longer shows them.
        ClearTransparents();
        return;
    }
    const glm::vec3 origin = mCamera->transform()->position();
    // One vector gives the ray both its direction and its length, so the ray ends at the root and
    // walls behind the character are not hit. With the camera at (0,10,-10) and the root at the
    // origin, it is about 14.1 long.
    const glm::vec3 toRole = root->position() - origin;
    const int count = engine::Physics::RaycastNonAlloc(origin, Framework::MathUtil::Normalize(toRole),
                                                       hitInfos, glm::length(toRole), db->wallMask);
    // Limits the view to this frame's hits; entries of hitInfos past count are left over from
    // earlier frames.
    const std::span<const engine::RaycastHit> hits(hitInfos.data(), static_cast<size_t>(count));
    for (const engine::RaycastHit& hit : hits) {
        engine::GameObject* wall = hit.collider ? hit.collider->gameObject() : nullptr;
        // A wall already in the set is skipped, so its materials are switched once rather than
        // every frame, and two colliders on one object add it once.
        if (wall && !Contains(targetTransparents, wall)) {
            targetTransparents.emplace_back(wall);
            SetTransparents(hit.collider);
        }
    }
    // Walls to restore are gathered first, because erasing from targetTransparents inside the loop
    // over it would invalidate the iteration. New walls were added above before old ones are
    // dropped, so the set can briefly exceed kMaxHits; afterwards it holds only walls hit in this
    // pass.
    _waitDeleteTransprentGo.clear();
    for (const engine::Ref<engine::GameObject>& wall : targetTransparents) {
        const bool hitNow = std::any_of(hits.begin(), hits.end(), [&wall](const engine::RaycastHit& hit) {
            return hit.collider && wall == hit.collider->gameObject();
        });
        if (!hitNow) {
            _waitDeleteTransprentGo.push_back(wall);
        }
    }
    for (const engine::Ref<engine::GameObject>& wall : _waitDeleteTransprentGo) {
        SetOpaque(wall.get());
        std::erase_if(targetTransparents, [&wall](const auto& kept) { return kept.SameTarget(wall); });
    }
    _waitDeleteTransprentGo.clear();
}

// With an initial position of (0,10,-10), a forward of (0,0,1) and an offset of 5, the result is
// (0,10,-15). A negative offset moves the camera forward instead.
glm::vec3 RoleCamera::GetCameraLocalPos(const MainCamera* camera) const {
    return camera->initialPosition() - camera->initForward() * curCameraYOffset;
}

void RoleCamera::SetRoleCameraPos(MainCamera* camera, float yOffset, float rate) {
    if (!camera) {
        return;
    }
    // Stored before the call below because GetCameraLocalPos reads it. The value also stays as the
    // base for a later SetCameraYoffsetMulti.
    curCameraYOffset = yOffset;
    camera->SetTargetPos(GetCameraLocalPos(camera), rate, false);
}

// Leaves curCameraYOffset as it was, so a later scaled framing still starts from the last recorded
// pull-back, not from this position.
void RoleCamera::SetRoleCameraPos(MainCamera* camera, const glm::vec3& position, float rate,
                                  bool isCameraOutside) {
    if (camera) {
        camera->SetTargetPos(position, rate, isCameraOutside);
    }
}

void RoleCamera::SetRoleCameraRotation(MainCamera* camera, const glm::quat& rotation, float rate) {
    if (camera) {
        camera->SetTargetRotation(rotation, rate);
    }
}

void RoleCamera::SetCameraYoffsetMulti(MainCamera* camera, float yOffsetMulti, float rate) {
    if (!camera) {
        return;
    }
    curCameraYoffsetMulti = yOffsetMulti;
    // The whole local position is scaled, not just the pull-back: (0,10,-15) with a multiplier of
    // 0.5 becomes (0,5,-7.5). A multiplier of 1 gives the plain weapon framing again.
    camera->SetTargetPos(GetCameraLocalPos(camera) * yOffsetMulti, rate, false);
}

void RoleCamera::LookAtRole() {
    engine::Transform* root = role ? role->rCurPosRoot.get() : nullptr;
    if (mCamera && root) {
        mCamera->transform()->LookAt(root->position());
    }
}

// Puts the camera back on its parent's pose, which also undoes a turn made by LookAtRole.
void RoleCamera::ResetCamera() {
    if (mCamera) {
        mCamera->transform()->SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }
}

// Every exit that returns 0 early comes before mCamera or the rig is changed, so a failed start
// leaves the normal camera in use. An empty path is an accepted setup and is not logged.
float RoleCamera::ShowRecordBigMoveCamera() {
    if (bigMoveRecordCameraPref.empty()) {
        return 0;
    }
    std::shared_ptr<const engine::Prefab> prefab = engine::Assets::LoadPrefab(bigMoveRecordCameraPref.path);
    MainCamera* rig = Rig();
    engine::Transform* root = role ? role->rCurPosRoot.get() : nullptr;
    if (!prefab || !rig || !root) {
        engine::Log::Error("RoleCamera " + gameObject()->name + ": no showcase camera from \"" +
                           bigMoveRecordCameraPref.path + "\"");
        return 0;
    }
    // Placed beside the rig, under the same parent, because a child of the rig would go inactive
    // with it below.
    engine::GameObject* showcase = engine::Instantiate(*prefab, rig->transform()->parent());
    showcase->transform()->SetPosition(root->position());
    engine::Camera* camera = showcase->GetComponentInChildren<engine::Camera>(true);
    engine::Animator* cameraAnim = camera ? camera->gameObject()->GetComponent<engine::Animator>() : nullptr;
    // The child count is checked here because GetChild(0) is called further down without a test.
    if (!camera || !cameraAnim || showcase->transform()->childCount() == 0) {
        engine::Log::Error("RoleCamera " + gameObject()->name + ": the showcase camera \"" +
                           bigMoveRecordCameraPref.path + "\" lacks its camera, animation or first child");
        engine::Destroy(showcase);
        return 0;
    }
    cameraAnim->Play("BigMove");
    const float slowTime = StaticData::SDConstant::GetFloat("BigMoveSlowTime").value_or(0.0f);
    mCamera = camera;
    if (auto* spin = showcase->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>()) {
        spin->Play("Rotation");
    }
    rig->gameObject()->SetActive(false);
    bigMoveRecordCameraGO = showcase;
    // The animation's speed stretches the time: a slow time of 3 at speed 0.5 gives 6. A speed of
    // 0 gives 0 instead of a division by zero.
    return cameraAnim->speed != 0 ? slowTime / cameraAnim->speed : 0.0f;
}

void RoleCamera::HideRecordBigMoveCamera() {
    engine::GameObject* showcase = bigMoveRecordCameraGO.get();
    if (!showcase) {
        return;
    }
    if (MainCamera* rig = Rig()) {
        if (mCamera) {
            // The rig resumes from where the showcase camera stood; the position has to be read
            // while mCamera still points at that camera.
            rig->transform()->SetPosition(mCamera->transform()->position());
        }
        rig->gameObject()->SetActive(true);
        // mCamera returns to the rig before the showcase is destroyed, so it is not left on a
        // camera that is going away.
        mCamera = rig->gameObject()->GetComponentInChildren<engine::Camera>(true);
    }
    // Emptied first, so a second call finds no showcase and returns at once.
    bigMoveRecordCameraGO.reset();
    engine::Destroy(showcase);
}

void RoleCamera::SetTransparents(engine::Collider* col) {
    if (!col || !col->gameObject()) {
        return;
    }
    ForEachMeshRenderer(col->gameObject(), Framework::Util::SetMatTransparent);
}

void RoleCamera::SetOpaque(engine::GameObject* obj) {
    if (!obj) {
        return;
    }
    ForEachMeshRenderer(obj, [](engine::MeshRenderer* renderer) {
        Framework::Util::SetMaterialRenderingMode(renderer->material(), Framework::RenderingMode::Opaque);
    });
}

void RoleCamera::SetTargetOpaque(engine::Material* material) {
    if (!material) {
        return;
    }
    // One and Zero give source * 1 + target * 0, so the surface fully replaces what is behind it.
    material->SetInt("_SrcBlend", engine::Material::One);
    material->SetInt("_DstBlend", engine::Material::Zero);
    material->SetInt("_ZWrite", 1);
    material->DisableKeyword("_ALPHATEST_ON");
    material->DisableKeyword("_ALPHABLEND_ON");
    material->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material->SetRenderQueue(-1);
}

void RoleCamera::ClearTransparents() {
    for (const engine::Ref<engine::GameObject>& wall : targetTransparents) {
        SetOpaque(wall.get());
    }
    targetTransparents.clear();
}

bool RoleCamera::CanSeeThrough() const {
    // Init leaves the camera disabled, so this stays false until the camera is enabled. While a
    // showcase runs, mCamera is the showcase camera and the occlusion ray starts there.
    return role && role->realControll && mCamera && mCamera->isActiveAndEnabled();
}

MainCamera* RoleCamera::Rig() const {
    return role ? role->mainCamera.get() : nullptr;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleCamera)
