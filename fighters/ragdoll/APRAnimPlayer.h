#pragma once

#include "fighters/ragdoll/APRAnimType.h"
#include "fighters/ragdoll/anim/PhysicsAnim.h"

#include "framework/countdowns/CountdownData.h"

#include <any>
#include <optional>

namespace Zor {

class APRController;

// Plays one channel of physics animations on a ragdoll's joints: each frame sets some bones' joint
// targets and drives and pushes them, and ending an animation gives every bone back its snapshot.
class APRAnimPlayer {
public:
    // The channel is not kept: the controller keys its players by channel.
    APRAnimPlayer(APRAnimType type, APRController* controller);
    // A frame countdown still running would call into a player that is gone.
    ~APRAnimPlayer();
    APRAnimPlayer(const APRAnimPlayer&) = delete;
    APRAnimPlayer& operator=(const APRAnimPlayer&) = delete;

    // Starts the animation from its first frame, at once; null leaves a playing one running, and an
    // animation without frames is refused with an error line.
    void StartPlayAnim(const PhysicsAnim* anim);
    // Stops the animation and gives every bone back its snapshot.
    void QuitPlayAnim();
    // Advances to the next frame; also the frame countdown's callback.
    void CirclePlayPhysicsAnim(const std::any& obj);
    // Gives every bone of the controller back its snapshot when an animation is set.
    void EndPhysicsAnim(const std::any& obj);
    // The per-physics-step push of the current frame; the controller calls it while it has controls.
    void OnFixedUpdate();

    // The owning controller, which outlives its players.
    APRController* aprCtrl = nullptr;
    // The animation playing (a copy of the one started), none between animations.
    std::optional<PhysicsAnim> curAnim;
    // Index of the current frame.
    int curPhysicsAnimPlayIndex = -1;
    // The last frame index (frame count - 1).
    int maxPhysicsAnimIndex = -1;
    // CirclePlayPhysicsAnim, bound to the controller so it never fires once the controller is gone.
    Framework::CountdownCallback CirclePlayerAnimAction;
    // The current frame, inside curAnim; null between animations.
    const PhysicsAnimFrameCfg* curPhyAnimFrameCfg = nullptr;
    // Countdown id of the current frame's end; -1 when none.
    int animCountdownIdx = -1;

private:
    // Applies the frame's rotations and drives to the bones present.
    void ApplyFrame(const PhysicsAnimFrameCfg& frame);
    void RemoveFrameCountdown();
};

} // namespace Zor
