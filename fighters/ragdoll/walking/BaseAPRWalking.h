#pragma once

#include "fighters/ragdoll/APRBone.h"

#include <span>

namespace Zor {

class APRController;

// The step cycle of a ragdoll: alternate sides bend their limbs by nudging joint targets, the idle
// side relaxes back to the default pose, and grounded feet and hands are pressed down. A plain object
// owned by its controller, so it never outlives it.
class BaseAPRWalking {
public:
    explicit BaseAPRWalking(APRController* ctrller);
    virtual ~BaseAPRWalking();

    // A bone and the gain it is nudged by (joint target x += StepHeight × factor).
    struct Nudge {
        APRBone bone;
        float factor;
    };
    // A bone and the rate, per second, at which it relaxes toward its default target.
    struct Relax {
        APRBone bone;
        float rate;
    };
    // The numbers of one gait, written for the right step; the left step swaps left and right bones.
    struct GaitTable {
        std::span<const Nudge> rightStepNudges;
        std::span<const APRBone> rightStepPresses;
        std::span<const Relax> rightIdleRelax;
        std::span<const Relax> leftIdleRelax;
        // Pressed by each idle side.
        std::span<const APRBone> idlePresses;
    };

    // One physics step of the cycle.
    virtual void Walking() = 0;
    // Clears the cycle once the character has stopped walking; nothing while it walks.
    virtual void ResetWalking();

    // The controller this gait belongs to.
    APRController* ctrller = nullptr;
    // Seconds spent in the current right and left step.
    float Step_R_timer = 0;
    float Step_L_timer = 0;
    // The character walks; written by the controller's steering every physics step.
    bool WalkForward = false;
    // The right or left side is stepping.
    bool StepRight = false;
    bool StepLeft = false;
    // The first step of the walk has been chosen; cleared only by ResetWalking.
    bool Alert_Leg_Right = false;
    bool Alert_Leg_Left = false;

protected:
    // The presses of a gait on legs and arms: the right step's hand and foot, and every hand and foot
    // from each idle side.
    static constexpr APRBone kLimbStepPresses[] = {APRBone::RightHand, APRBone::RightFoot};
    static constexpr APRBone kLimbIdlePresses[] = {APRBone::RightFoot, APRBone::LeftFoot, APRBone::RightHand,
                                                   APRBone::LeftHand};

    // One physics step of the cycle with the gait's numbers.
    void WalkWith(const GaitTable& table);

private:
    // On the first step of a walk, the foot with the smaller world z starts.
    void ChooseFirstStep();
    // One side's step: stepping nudges and presses, or relaxing and idle presses while it rests.
    void StepSide(const GaitTable& table, bool left, bool& stepping, float& timer, bool& otherStepping);
    void NudgeBone(APRBone bone, float factor) const;
    void RelaxBone(APRBone bone, float rate) const;
    void PressBone(APRBone bone) const;
};

} // namespace Zor
