#pragma once

#include "framework/countdowns/CountdownData.h"
#include "framework/events/MulticastAction.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Zor {

class Role;

// The kill camera of an arena battle: an inset that frames a character the user's fighter knocked off
// the arena while it falls.
class HitCamera : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // Listens to the death of the user's current character.
    void PostInit();
    // Frames the target's hit-camera anchor; a locked showing lasts until the target dies.
    void ShowTarget(Role* target, bool lockTarget);
    void EndShowTarget(const std::any& obj);
    void OnTargetDead();
    void OnSelfDead();

    // The character shown.
    engine::Ref<Role> targetRole;
    // Its camera component; disabled when nothing is shown.
    engine::Ref<engine::Camera> mCamera;
    // The shown character's hit-camera anchor.
    engine::Ref<engine::Transform> curHitCameraTrans;
    // Countdown of an unlocked showing; -1 when none.
    int32_t atkCountdownIdx = -1;
    // The showing lasts until the target dies.
    bool lockTarget = false;
    // EndShowTarget bound to this camera.
    Framework::CountdownCallback EndShowAction;
    // The inset was switched on (with its camera) or off: the battle HUD frames it and counts the
    // showings. Nothing listens until the battle HUD exists.
    Framework::MulticastAction<engine::Camera*> ShowSelfCameraRenderAction;
    Framework::MulticastAction<> HideSelfCameraRenderAction;

private:
    // Switches the inset on or off.
    void SetShown(bool shown);
    // Stops listening to the shown character's death.
    void StopWatchingTarget();
    // The user's character whose death PostInit listens to.
    engine::Ref<Role> selfRole_;
};

} // namespace Zor
