#include "fighters/ragdoll/APRAnimPlayer.h"

namespace Zor {

APRAnimPlayer::APRAnimPlayer(APRAnimType, APRController* controller) : aprCtrl(controller) {}

void APRAnimPlayer::StartPlayAnim(const PhysicsAnim*) {}

void APRAnimPlayer::QuitPlayAnim() {}

void APRAnimPlayer::OnFixedUpdate() {}

} // namespace Zor
