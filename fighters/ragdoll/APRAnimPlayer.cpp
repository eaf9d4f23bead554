/*
 * Steps a ragdoll through the frames of a physics animation by writing to its joints.
 * StartPlayAnim copies the animation and calls CirclePlayPhysicsAnim, which applies a frame and
 * registers a countdown that calls it again for the next one; OnFixedUpdate adds the current
 * frame's pushes in between. Stopping, or running past the last frame, goes through
 * EndPhysicsAnim, which needs curAnim still set in order to restore the joints.
 */
#include "fighters/ragdoll/APRAnimPlayer.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "game/Main.h"

#include "framework/countdowns/CountdownHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace Zor {

namespace {

// The drive with the frame's spring, when it gives one above 0; damper and maximum force stay.
void SetSpring(engine::JointDrive& drive, float spring) {
    if (spring > 0) {
        drive.positionSpring = spring;
    }
}

} // namespace

APRAnimPlayer::APRAnimPlayer(APRAnimType, APRController* controller)
    : aprCtrl(controller),
      CirclePlayerAnimAction(controller, [this](const std::any& obj) { CirclePlayPhysicsAnim(obj); }) {}

APRAnimPlayer::~APRAnimPlayer() {
    RemoveFrameCountdown();
}

void APRAnimPlayer::StartPlayAnim(const PhysicsAnim* anim) {
    if (!anim) {
        return;
    }
    if (anim->frameConfigs.empty()) {
        engine::Log::Error("APRAnimPlayer: " + aprCtrl->gameObject()->name +
                           " was given an animation without frames");
        return;
    }
    // The old animation must end before curAnim is overwritten, because its countdown would
    // otherwise advance the new one and curPhyAnimFrameCfg points into the old frames.
    QuitPlayAnim();
    curAnim = *anim;
    // CirclePlayPhysicsAnim increments before it reads, so -1 makes frame 0 the first.
    curPhysicsAnimPlayIndex = -1;
    maxPhysicsAnimIndex = static_cast<int>(curAnim->frameConfigs.size()) - 1;
    CirclePlayPhysicsAnim({});
}

void APRAnimPlayer::QuitPlayAnim() {
    RemoveFrameCountdown();
    EndPhysicsAnim({});
    curAnim.reset();
}

void APRAnimPlayer::CirclePlayPhysicsAnim(const std::any&) {
    animCountdownIdx = -1;
    ++curPhysicsAnimPlayIndex;
    // With three frames the last index is 2, so the fourth call arrives here with 3: the joints
    // are restored, then a looping animation goes on at frame 0 and any other is dropped.
    if (!curAnim || curPhysicsAnimPlayIndex > maxPhysicsAnimIndex) {
        EndPhysicsAnim({});
        if (!curAnim || !curAnim->loop) {
            curAnim.reset();
            return;
        }
        curPhysicsAnimPlayIndex = 0;
    }
    curPhyAnimFrameCfg = &curAnim->frameConfigs[curPhysicsAnimPlayIndex];
    ApplyFrame(*curPhyAnimFrameCfg);
    // A frame time of 0 or less registers no countdown, so that frame holds until the animation is
    // stopped or replaced.
    if (curPhyAnimFrameCfg->frameTime > 0) {
        if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
            animCountdownIdx = countdowns->Regist(curPhyAnimFrameCfg->frameTime, CirclePlayerAnimAction);
        }
    }
}

void APRAnimPlayer::EndPhysicsAnim(const std::any&) {
    // Quitting an idle player therefore leaves the joints as they are.
    if (!curAnim) {
        return;
    }
    const int count = aprCtrl->GetAPRPartCount();
    for (int index = 0; index < count; ++index) {
        const APRPartHolder* part = aprCtrl->GetBodyPart(index);
        if (!part || !part->joint) {
            continue;
        }
        engine::ConfigurableJoint& joint = *part->joint;
        const DefaultJointsConfig& snapshot = part->defaultConfig;
        joint.angularXDrive = snapshot.angularXDriveSpring;
        joint.angularYZDrive = snapshot.angularYZDriveSpring;
        // The root's target is the character's facing, which the animation never owned.
        if (index != 0) {
            joint.targetRotation = snapshot.targetRotation;
        }
        joint.slerpDrive = snapshot.slerpDriveSpring;
        joint.rotationDriveMode = snapshot.rotationDriveMode;
    }
    curPhyAnimFrameCfg = nullptr;
}

void APRAnimPlayer::OnFixedUpdate() {
    if (!curAnim || !curPhyAnimFrameCfg) {
        return;
    }
    for (const PhyAnimAPRPartCfg& cfg : curPhyAnimFrameCfg->aprPartCfgs) {
        // A set notUseRotation is what lets the push through here, just as it is what makes
        // ApplyFrame write the rotation.
        if (cfg.forceStrength <= 0 || !cfg.notUseRotation) {
            continue;
        }
        const APRPartHolder* part = aprCtrl->GetBodyPart(cfg.posIndex);
        if (part && part->rigid) {
            // Scaling by the step spreads the push over time: a strength of 100 at a 0.02 s step
            // gives an impulse of 2 per step.
            part->rigid->AddForce(cfg.forceDir * cfg.forceStrength * engine::Time::fixedDeltaTime(),
                                  engine::ForceMode::Impulse);
        }
    }
}

void APRAnimPlayer::ApplyFrame(const PhysicsAnimFrameCfg& frame) {
    for (const PhyAnimAPRPartCfg& cfg : frame.aprPartCfgs) {
        const APRPartHolder* part = aprCtrl->GetBodyPart(cfg.posIndex);
        if (!part || !part->joint) {
            continue;
        }
        engine::ConfigurableJoint& joint = *part->joint;
        if (cfg.notUseRotation) {
            // The configured values fill the quaternion's x, y and z directly beside a fixed w of
            // 1. They are not angles, and all zeros mean no rotation.
            joint.targetRotation = glm::quat(1, cfg.rotation.x, cfg.rotation.y, cfg.rotation.z);
        }
        if (cfg.notUseDrive) {
            joint.rotationDriveMode = cfg.rotationDriveMode;
            SetSpring(joint.angularXDrive, cfg.angularXSpring);
            SetSpring(joint.angularYZDrive, cfg.angularYZSpring);
            SetSpring(joint.slerpDrive, cfg.slerpSpring);
        }
    }
}

void APRAnimPlayer::RemoveFrameCountdown() {
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        countdowns->Remove(animCountdownIdx);
    }
    animCountdownIdx = -1;
}

} // namespace Zor
