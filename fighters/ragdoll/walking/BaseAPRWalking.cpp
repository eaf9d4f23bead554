/*
 * Produces a two-legged gait by bending joint targets and pressing bones down, driven by a table
 * written for the right side. Walking forward starts one leg, and each finished step hands over to
 * the other side through the stepping flags, while a resting side eases back to its default pose.
 * WalkWith advances its timers by the fixed time step, so it belongs in the physics step, once per
 * step. ResetWalking clears the gait only when WalkForward is already off.
 */
#include "fighters/ragdoll/walking/BaseAPRWalking.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"

#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Zor {

namespace {

// The same bone on the other side of the body; bones on the midline stay.
APRBone Mirror(APRBone bone) {
    switch (bone) {
    case APRBone::UpperRightArm:
        return APRBone::UpperLeftArm;
    case APRBone::UpperLeftArm:
        return APRBone::UpperRightArm;
    case APRBone::LowerRightArm:
        return APRBone::LowerLeftArm;
    case APRBone::LowerLeftArm:
        return APRBone::LowerRightArm;
    case APRBone::UpperRightLeg:
        return APRBone::UpperLeftLeg;
    case APRBone::UpperLeftLeg:
        return APRBone::UpperRightLeg;
    case APRBone::LowerRightLeg:
        return APRBone::LowerLeftLeg;
    case APRBone::LowerLeftLeg:
        return APRBone::LowerRightLeg;
    case APRBone::RightFoot:
        return APRBone::LeftFoot;
    case APRBone::LeftFoot:
        return APRBone::RightFoot;
    case APRBone::RightHand:
        return APRBone::LeftHand;
    case APRBone::LeftHand:
        return APRBone::RightHand;
    default:
        return bone;
    }
}

// Normalised linear interpolation along the shorter arc (q and -q are the same rotation).
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
    // Without the flip, two nearly equal rotations stored with opposite signs would blend the long
    // way round.
    if (glm::dot(from, to) < 0) {
        to = -to;
    }
    const glm::quat mixed = from * (1 - t) + to * t;
    const float length = glm::length(mixed);
    // Dividing by the length also restores a unit quaternion after NudgeBone has changed a single
    // component. A zero length has no direction to normalise, so the goal is returned.
    return length > 0 ? mixed / length : to;
}

APRPartHolder* PartOf(const APRController* ctrller, APRBone bone) {
    if (!ctrller) {
        return nullptr;
    }
    const auto found = ctrller->APR_Parts.find(static_cast<int>(bone));
    // A bone absent from the map yields null, which the callers skip, so a ragdoll lacking a limb
    // still moves the others.
    return found == ctrller->APR_Parts.end() ? nullptr : found->second.get();
}

} // namespace

BaseAPRWalking::BaseAPRWalking(APRController* ctrller) : ctrller(ctrller) {}

BaseAPRWalking::~BaseAPRWalking() = default;

void BaseAPRWalking::ResetWalking() {
    if (WalkForward) {
        return;
    }
    Step_R_timer = 0;
    Step_L_timer = 0;
    StepRight = false;
    StepLeft = false;
    Alert_Leg_Right = false;
    Alert_Leg_Left = false;
}

void BaseAPRWalking::WalkWith(const GaitTable& table) {
    if (!ctrller) {
        return;
    }
    ChooseFirstStep();
    // The order matters at a hand-over. A right step that ends here sets StepLeft before the left
    // side runs, so the left step gets its first tick in the same call; a right step started by
    // the left side waits for the next call.
    StepSide(table, false, StepRight, Step_R_timer, StepLeft);
    StepSide(table, true, StepLeft, Step_L_timer, StepRight);
}

void BaseAPRWalking::ChooseFirstStep() {
    const APRPartHolder* rightFoot = PartOf(ctrller, APRBone::RightFoot);
    const APRPartHolder* leftFoot = PartOf(ctrller, APRBone::LeftFoot);
    if (!rightFoot || !leftFoot || !WalkForward) {
        return;
    }
    // The foot with the smaller z steps first, and equal z starts neither. Setting both alert
    // flags blocks this choice until they are cleared, as ResetWalking does, so later steps come
    // from the hand-over alone.
    if (rightFoot->transform()->position().z < leftFoot->transform()->position().z && !StepLeft &&
        !Alert_Leg_Right) {
        StepRight = true;
        Alert_Leg_Right = true;
        Alert_Leg_Left = true;
    }
    if (rightFoot->transform()->position().z > leftFoot->transform()->position().z && !StepRight &&
        !Alert_Leg_Left) {
        StepLeft = true;
        Alert_Leg_Right = true;
        Alert_Leg_Left = true;
    }
}

void BaseAPRWalking::StepSide(const GaitTable& table, bool left, bool& stepping, float& timer,
                              bool& otherStepping) {
    const auto side = [left](APRBone bone) { return left ? Mirror(bone) : bone; };
    if (stepping) {
        timer += engine::Time::fixedDeltaTime();
        if (!ctrller->InAir) {
            for (APRBone bone : table.rightStepPresses) {
                PressBone(side(bone));
            }
        }
        if (WalkForward) {
            for (const Nudge& nudge : table.rightStepNudges) {
                NudgeBone(side(nudge.bone), nudge.factor);
            }
        }
        // The comparison is strict: with a duration of 0.05 and a time step of 0.02 the step ends
        // on the third tick, at 0.06. If WalkForward is off by then, no other step follows and
        // both sides come to rest.
        if (timer > ctrller->StepDuration) {
            timer = 0;
            stepping = false;
            if (WalkForward) {
                otherStepping = true;
            }
        }
        return;
    }
    // Each side has its own relax list, and its bones are used as written, without mirroring.
    for (const Relax& relax : left ? table.leftIdleRelax : table.rightIdleRelax) {
        RelaxBone(relax.bone, relax.rate);
    }
    if (!ctrller->InAir) {
        // These bones are not mirrored either, so with both sides at rest each listed bone is
        // pressed twice per call, and once while one side steps.
        for (APRBone bone : table.idlePresses) {
            PressBone(bone);
        }
    }
}

void BaseAPRWalking::NudgeBone(APRBone bone, float factor) const {
    const APRPartHolder* part = PartOf(ctrller, bone);
    if (part && part->joint) {
        // This shifts the quaternion's raw x component, not an angle, and adds up over the ticks
        // of a step: a height of 2 with a factor of 0.1 adds 0.2 per tick.
        part->joint->targetRotation.x += ctrller->StepHeight * factor;
    }
}

void BaseAPRWalking::RelaxBone(APRBone bone, float rate) const {
    const APRPartHolder* part = PartOf(ctrller, bone);
    if (part && part->joint) {
        // The clamp prevents overshooting the default pose: at a time step of 0.02, rate 8 covers
        // 0.16 of the way, while rate 60 would give 1.2 and is cut to 1.
        const float t = std::clamp(rate * engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
        part->joint->targetRotation =
            Nlerp(part->joint->targetRotation, part->defaultConfig.targetRotation, t);
    }
}

void BaseAPRWalking::PressBone(APRBone bone) const {
    const APRPartHolder* part = PartOf(ctrller, bone);
    if (part && part->rigid) {
        // Scaling an impulse by the time step makes it equal to a steady downward force over that
        // step: 25 x 0.02 = 0.5.
        part->rigid->AddForce(glm::vec3(0, -1, 0) * ctrller->FeetMountForce * engine::Time::fixedDeltaTime(),
                              engine::ForceMode::Impulse);
    }
}

} // namespace Zor
