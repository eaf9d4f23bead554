#pragma once

namespace Zor {

// The bones of a character's ragdoll, numbered as the shared bone indices.
enum class APRBone {
    Root = 0,
    Body = 1,
    Head = 2,
    UpperRightArm = 3,
    LowerRightArm = 4,
    UpperLeftArm = 5,
    LowerLeftArm = 6,
    UpperRightLeg = 7,
    LowerRightLeg = 8,
    UpperLeftLeg = 9,
    LowerLeftLeg = 10,
    RightFoot = 11,
    LeftFoot = 12,
    RightHand = 13,
    LeftHand = 14,
    Neck1 = 15,
    Neck2 = 16,
};

// Bones a ragdoll has.
inline constexpr int kAPRBoneCount = 17;

} // namespace Zor
