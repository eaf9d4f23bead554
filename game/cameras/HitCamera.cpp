/*
 * Steers a second camera to a character's hit-camera anchor and switches it on or off, telling
 * listeners through two events. ShowTarget picks the character, Update follows its anchor every
 * frame, and EndShowTarget clears the showing when the countdown runs out, the locked target dies
 * or the user's own character dies. The target, its lock flag and the countdown index describe one
 * showing and are replaced or cleared together.
 */
#include "game/cameras/HitCamera.h"

#include "data/static/SDConstant.h"
#include "fighters/role/Role.h"
#include "framework/countdowns/CountdownHelper.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"

#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Zor {

void HitCamera::Awake() {
    mCamera = gameObject()->GetComponentInChildren<engine::Camera>(true);
    if (mCamera) {
        mCamera->SetEnabled(false);
    }
    EndShowAction = Framework::Bind<&HitCamera::EndShowTarget>(this);
}

void HitCamera::PostInit() {
    selfRole_ = CameraMng::SelfRole();
    if (Role* self = selfRole_.get()) {
        self->DeadAction.Add(Framework::Bind<&HitCamera::OnSelfDead>(this));
    }
}

void HitCamera::ShowTarget(Role* target, bool lock) {
    // A locked showing turns away unlocked requests, but another locked request replaces it.
    if (!target || !target->hitCameraTrans || (lockTarget && !lock)) {
        return;
    }
    lockTarget = lock;
    curHitCameraTrans = target->hitCameraTrans;
    // This must run while targetRole still holds the previous character, or that one's death would
    // end the new showing.
    StopWatchingTarget();
    targetRole = target;
    Framework::CountdownHelper* countdowns = Main::Countdowns();
    if (countdowns && atkCountdownIdx >= 0) {
        countdowns->Remove(atkCountdownIdx);
    }
    atkCountdownIdx = -1;
    if (lock) {
        target->DeadAction.Add(Framework::Bind<&HitCamera::OnTargetDead>(this));
    } else if (countdowns) {
        const float showTime = StaticData::SDConstant::GetFloat("HitCameraShowTime").value_or(0.0f);
        atkCountdownIdx = countdowns->Regist(showTime, EndShowAction);
    }
}

void HitCamera::Update() {
    Role* target = targetRole.get();
    engine::Transform* anchor = curHitCameraTrans.get();
    if (!target || !anchor || !mCamera) {
        return;
    }
    const Main* main = Main::Instance.get();
    const CameraMng* cameras = main ? main->cameraMng : nullptr;
    const bool inView =
        target->rCurPosRoot && cameras && cameras->IsPointInMainView(target->rCurPosRoot->position());
    // An unlocked target in plain view needs no inset. The target is kept, so the inset comes back
    // if it leaves the view before the countdown ends; a locked one is shown even in view.
    if (!lockTarget && inView) {
        SetShown(false);
        return;
    }
    // The pose is set before switching on, so the inset does not start from an old place.
    mCamera->transform()->SetPositionAndRotation(anchor->position(), anchor->rotation());
    SetShown(true);
}

void HitCamera::EndShowTarget(const std::any&) {
    if (Framework::CountdownHelper* countdowns = Main::Countdowns(); countdowns && atkCountdownIdx >= 0) {
        countdowns->Remove(atkCountdownIdx);
    }
    atkCountdownIdx = -1;
    StopWatchingTarget();
    targetRole.reset();
    curHitCameraTrans.reset();
    lockTarget = false;
    SetShown(false);
}

void HitCamera::OnTargetDead() {
    EndShowTarget({});
}

void HitCamera::OnSelfDead() {
    EndShowTarget({});
    if (Role* self = selfRole_.get()) {
        self->DeadAction.Remove(Framework::Bind<&HitCamera::OnSelfDead>(this));
    }
    selfRole_.reset();
}

void HitCamera::SetShown(bool shown) {
    engine::Camera* camera = mCamera.get();
    // Acting on changes alone lets Update call this every frame while listeners hear each switch
    // once.
    if (!camera || camera->enabled() == shown) {
        return;
    }
    camera->SetEnabled(shown);
    if (shown) {
        ShowSelfCameraRenderAction.Invoke(camera);
    } else {
        HideSelfCameraRenderAction.Invoke();
    }
}

void HitCamera::StopWatchingTarget() {
    if (Role* previous = targetRole.get()) {
        previous->DeadAction.Remove(Framework::Bind<&HitCamera::OnTargetDead>(this));
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::HitCamera)
