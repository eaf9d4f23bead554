/*
 * Supplies a legs-only gait to the shared step cycle, which does the work and keeps the state. No
 * arm bone appears in its tables, so the cycle neither swings nor relaxes the arms for it.
 */
#include "fighters/ragdoll/walking/RoosterWalking.h"

namespace Zor {

namespace {

constexpr BaseAPRWalking::Nudge kRightStepNudges[] = {{APRBone::UpperRightLeg, 0.09f},
                                                      {APRBone::LowerRightLeg, -0.09f * 2},
                                                      {APRBone::UpperLeftLeg, -0.12f * 0.5f}};
// The base's limb presses include the hands, so this gait brings its own lists with feet only.
constexpr APRBone kRightStepPresses[] = {APRBone::RightFoot};
constexpr BaseAPRWalking::Relax kRightIdleRelax[] = {{APRBone::UpperRightLeg, 8},
                                                     {APRBone::LowerRightLeg, 17}};
constexpr BaseAPRWalking::Relax kLeftIdleRelax[] = {{APRBone::UpperLeftLeg, 7}, {APRBone::LowerLeftLeg, 18}};
constexpr APRBone kIdlePresses[] = {APRBone::RightFoot, APRBone::LeftFoot};

} // namespace

RoosterWalking::RoosterWalking(APRController* ctrller) : BaseAPRWalking(ctrller) {}

// The table is rebuilt on each call, but its spans point at constants that outlive it.
void RoosterWalking::Walking() {
    WalkWith({kRightStepNudges, kRightStepPresses, kRightIdleRelax, kLeftIdleRelax, kIdlePresses});
}

} // namespace Zor
