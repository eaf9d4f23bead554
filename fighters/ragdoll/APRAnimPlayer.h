#pragma once

#include "fighters/ragdoll/APRAnimType.h"

namespace Zor {

class APRController;
class PhysicsAnim;

// Plays one channel of physics animations on a ragdoll's joints.
class APRAnimPlayer {
public:
    // The channel is not kept: the controller keys its players by channel.
    APRAnimPlayer(APRAnimType type, APRController* controller);

    // Starts the animation from its first frame; null leaves a playing one running.
    void StartPlayAnim(const PhysicsAnim* anim);
    // Stops the animation and gives every bone back its snapshot.
    void QuitPlayAnim();
    // The per-physics-step push of the current frame; the controller calls it while it has controls.
    void OnFixedUpdate();

private:
    // The owning controller, which outlives its players.
    APRController* aprCtrl = nullptr;
};

} // namespace Zor
