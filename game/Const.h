#pragma once

#include <array>

namespace Zor {

// The names and numbers every subsystem shares.
struct Const {
    // Bone indices of a character's ragdoll.
    static constexpr int RootIdx = 0;
    static constexpr int BodyIdx = 1;
    static constexpr int HeadIdx = 2;
    static constexpr int UpperRightArmIdx = 3;
    static constexpr int LowerRightArmIdx = 4;
    static constexpr int UpperLeftArmIdx = 5;
    static constexpr int LowerLeftArmIdx = 6;
    static constexpr int UpperRightLegIdx = 7;
    static constexpr int LowerRightLegIdx = 8;
    static constexpr int UpperLeftLegIdx = 9;
    static constexpr int LowerLeftLegIdx = 10;
    static constexpr int RightFootIdx = 11;
    static constexpr int LeftFootIdx = 12;
    static constexpr int RightHandIdx = 13;
    static constexpr int LeftHandIdx = 14;
    static constexpr int Neck1 = 15;
    static constexpr int Neck2 = 16;
    // The bones whose masses make the centre of mass: hands and neck are left out.
    static constexpr std::array<int, 13> CalMassPartIdx = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    // Event ids of the event bus. Every rooster attacks the character given (a Role*).
    static constexpr int litAnimalStartAttack = 3;

    // Physics layer names.
    static constexpr const char* RoleLayerMask = "Role";
    static constexpr const char* BattleCoinMask = "BattleCoin";
    static constexpr const char* GroundLayerMask = "Ground";
    static constexpr const char* WallLayerMask = "Wall";
    static constexpr const char* ItemLayerName = "Item";
    static constexpr const char* BlockMask = "Block";
    static constexpr const char* OnlyGroundMask = "OnlyGround";
    static constexpr const char* RiderMask = "Rider";
    static constexpr const char* BallMask = "Ball";
    static constexpr const char* RolePickMask = "RolePick";

    // The child that marks a gun's muzzle.
    static constexpr const char* bulletInitPosName = "BulletInitPos";
    static constexpr const char* STATIC_DATA_PATH = "Assets/ABData/StaticData/";

    // Designer-constant keys of the drop-in.
    static constexpr const char* RoleLeafingHrztalSpeed = "RoleLeafingHrztalSpeed";
    static constexpr const char* RoleLeafingVerticalSpeed = "RoleLeafingVerticalSpeed";
    static constexpr const char* RoleLeafingCameraLerp = "RoleLeafingCameraLerp";
    static constexpr const char* RoleFallingHrztalSpeed = "RoleFallingHrztalSpeed";
    static constexpr const char* RoleFallingVerticalSpeed = "RoleFallingVerticalSpeed";
};

} // namespace Zor
