/*
 * Supplies a four-limb gait with a wide swing to the shared step cycle. The press lists come from
 * the base class, so only the nudges and relax rates are its own, and the step state stays in the
 * base.
 */
#include "fighters/ragdoll/walking/WolfWalking.h"

namespace Zor {

namespace {

// On the right side upper and lower bones move by equal and opposite amounts, 0.18 and -0.18. The
// left upper leg counters with -0.09 and the left upper arm with a little more, -0.12.
constexpr BaseAPRWalking::Nudge kRightStepNudges[] = {
    {APRBone::UpperRightLeg, 0.09f * 2},  {APRBone::LowerRightLeg, -0.09f * 2},
    {APRBone::UpperLeftLeg, -0.09f},      {APRBone::UpperRightArm, 0.09f * 2},
    {APRBone::LowerRightArm, -0.09f * 2}, {APRBone::UpperLeftArm, -0.12f},
};
// Upper and lower bones relax at one rate, 10 per second, on both sides.
constexpr BaseAPRWalking::Relax kRightIdleRelax[] = {{APRBone::UpperRightLeg, 10},
                                                     {APRBone::LowerRightLeg, 10},
                                                     {APRBone::UpperRightArm, 10},
                                                     {APRBone::LowerRightArm, 10}};
constexpr BaseAPRWalking::Relax kLeftIdleRelax[] = {{APRBone::UpperLeftLeg, 10},
                                                    {APRBone::LowerLeftLeg, 10},
                                                    {APRBone::UpperLeftArm, 10},
                                                    {APRBone::LowerLeftArm, 10}};

} // namespace

WolfWalking::WolfWalking(APRController* ctrller) : BaseAPRWalking(ctrller) {}

void WolfWalking::Walking() {
    WalkWith({kRightStepNudges, kLimbStepPresses, kRightIdleRelax, kLeftIdleRelax, kLimbIdlePresses});
}

} // namespace Zor
