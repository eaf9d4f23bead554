/*
 * Supplies one gait's constant numbers to the step cycle shared in the base class. The
 * controller's call to Walking passes them straight to WalkWith, and the timers and step flags
 * that carry over between physics steps live in the base, so this class adds no state.
 */
#include "fighters/ragdoll/walking/NormalWalking.h"

namespace Zor {

namespace {

// The right lower leg and arm get -0.18, twice the upper ones' 0.09 and the other way, while the
// left upper limbs counter with -0.06.
constexpr BaseAPRWalking::Nudge kRightStepNudges[] = {
    {APRBone::UpperRightLeg, 0.09f},        {APRBone::LowerRightLeg, -0.09f * 2},
    {APRBone::UpperLeftLeg, -0.12f * 0.5f}, {APRBone::UpperRightArm, 0.09f},
    {APRBone::LowerRightArm, -0.09f * 2},   {APRBone::UpperLeftArm, -0.12f * 0.5f},
};
// The two sides relax at slightly different rates.
constexpr BaseAPRWalking::Relax kRightIdleRelax[] = {{APRBone::UpperRightLeg, 8},
                                                     {APRBone::LowerRightLeg, 17},
                                                     {APRBone::UpperRightArm, 8},
                                                     {APRBone::LowerRightArm, 17}};
constexpr BaseAPRWalking::Relax kLeftIdleRelax[] = {{APRBone::UpperLeftLeg, 7},
                                                    {APRBone::LowerLeftLeg, 18},
                                                    {APRBone::UpperLeftArm, 7},
                                                    {APRBone::LowerLeftArm, 18}};

} // namespace

NormalWalking::NormalWalking(APRController* ctrller) : BaseAPRWalking(ctrller) {}

void NormalWalking::Walking() {
    // Both Relax spans have the same type, so swapping them would still compile: right comes
    // before left.
    WalkWith({kRightStepNudges, kLimbStepPresses, kRightIdleRelax, kLeftIdleRelax, kLimbIdlePresses});
}

} // namespace Zor
