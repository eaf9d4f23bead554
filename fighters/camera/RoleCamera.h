#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"
#include "engine/serial/AssetPath.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Camera;
class Collider;
class GameObject;
class Material;
class Transform;
} // namespace engine

namespace Zor {

class MainCamera;
class Role;

// The character-side control of the character's camera rig: finds the rig's camera, moves the rig's
// target for weapon and super-skill framing, makes walls between the camera and the user's character
// see-through, and swaps in a showcase camera for recording super skills.
class RoleCamera : public engine::Behaviour {
public:
    // Rays the occlusion pass collects at most.
    static constexpr int kMaxHits = 10;

    void Fields(engine::FieldVisitor& visitor) override;

    // Binds the character, turns the rig's holder to face the world's way, takes the rig's camera and
    // switches it off (the control hand-over switches the user's on).
    void Init(Role* role);
    void OnGameStart();
    // Makes the faded walls opaque again and forgets them.
    void OnDie();
    // The occlusion pass of the user's character; walls faded earlier turn opaque once it stops.
    void OnUpdate();

    // The rig's initial local position pulled back along its initial forward by curCameraYOffset.
    glm::vec3 GetCameraLocalPos(const MainCamera* camera) const;
    // Weapon framing: the pull-back distance at the given rate, attached to the character.
    void SetRoleCameraPos(MainCamera* camera, float yOffset, float rate);
    void SetRoleCameraPos(MainCamera* camera, const glm::vec3& position, float rate, bool isCameraOutside);
    void SetRoleCameraRotation(MainCamera* camera, const glm::quat& rotation, float rate);
    // Super-skill framing: the pulled-back local position scaled by the multiplier.
    void SetCameraYoffsetMulti(MainCamera* camera, float yOffsetMulti, float rate);
    void LookAtRole();
    void ResetCamera();
    // Starts the showcase camera; its slow-motion length in real seconds, 0 without a template.
    float ShowRecordBigMoveCamera();
    void HideRecordBigMoveCamera();
    // Every mesh renderer in the collider's object tree turns see-through.
    void SetTransparents(engine::Collider* col);
    // Every mesh renderer in the object's tree turns opaque again.
    void SetOpaque(engine::GameObject* obj);
    void SetTargetOpaque(engine::Material* material);
    // Makes every faded wall opaque again and empties the set.
    void ClearTransparents();

    // The owner.
    engine::Ref<Role> role;
    // The camera that currently shows this character: the rig's, or the showcase camera while it runs.
    engine::Ref<engine::Camera> mCamera;
    // The showcase camera rig template for recording super skills; optional.
    engine::AssetPath bigMoveRecordCameraPref;
    // The running showcase rig, if any.
    engine::Ref<engine::GameObject> bigMoveRecordCameraGO;
    // The wall objects now see-through, at most kMaxHits.
    std::vector<engine::Ref<engine::GameObject>> targetTransparents;
    // Scratch list of walls to make opaque again.
    std::vector<engine::Ref<engine::GameObject>> _waitDeleteTransprentGo;
    // Marker whose local pose is the camera's target during the drop-in; set on the template.
    engine::Ref<engine::Transform> leafingCameraPos;
    // Current scale of the camera's local target position (super skill).
    float curCameraYoffsetMulti = 1;
    // Current pull-back distance along the rig's initial forward direction (weapon framing).
    float curCameraYOffset = 0;
    // Reused by the occlusion ray.
    std::array<engine::RaycastHit, kMaxHits> hitInfos{};

private:
    // The occlusion pass runs for the user's character while its camera is on.
    bool CanSeeThrough() const;
    // The rig object of the character, or null.
    MainCamera* Rig() const;
};

} // namespace Zor
