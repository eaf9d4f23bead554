#pragma once

#include <array>

namespace Zor {

// The names and numbers every subsystem shares. All of them are fixed when the program is built, so
// they are ready before any first use and never change.
struct Const {
    // Physics layer names, turned into layer numbers or masks by name.
    static constexpr const char* RoleLayerMask = "Role";
    static constexpr const char* BattleCoinMask = "BattleCoin";
    static constexpr const char* GroundLayerMask = "Ground";
    static constexpr const char* WallLayerMask = "Wall";
    static constexpr const char* ItemLayerName = "Item";
    static constexpr const char* WinLayerMask = "Win";
    static constexpr const char* WallParentLayerMask = "WallParent";
    static constexpr const char* WallSingleLayerMask = "WallSingle";
    static constexpr const char* RolePickMask = "RolePick";
    static constexpr const char* BlockMask = "Block";
    static constexpr const char* OnlyGroundMask = "OnlyGround";
    static constexpr const char* RiderMask = "Rider";
    static constexpr const char* BallMask = "Ball";

    // Bone indices of a character's ragdoll, the keys of its part table.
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
    static constexpr std::array<int, 13> CalMassPartIdx = {
        RootIdx,         BodyIdx,         HeadIdx,          UpperRightArmIdx, LowerRightArmIdx,
        UpperLeftArmIdx, LowerLeftArmIdx, UpperRightLegIdx, LowerRightLegIdx, UpperLeftLegIdx,
        LowerLeftLegIdx, RightFootIdx,    LeftFootIdx};

    // The child that marks a gun's muzzle.
    static constexpr const char* bulletInitPosName = "BulletInitPos";
    // The flashlight, which the super-skill and weapon screens single out.
    static constexpr const char* FLASH_LIGHT = "FlashLight";

    // Asset folders and files: every content path of the game is one of these followed by a name.
    static constexpr const char* USER_FILE_PATH = "";
    static constexpr const char* ROLE_PATH = "Assets/ABData/Prefabs/Roles/";
    static constexpr const char* WEAPON_PATH = "Assets/ABData/Prefabs/Weapon/";
    static constexpr const char* BULLET_PATH = "Assets/ABData/Prefabs/Bullets/";
    static constexpr const char* EFT_PATH = "Assets/ABData/Effects/";
    static constexpr const char* EFT_COMMON_PATH = "Assets/ABData/Effects/texiao/Vemt/";
    static constexpr const char* UI_PATH = "Assets/ABData/Prefabs/UI/";
    static constexpr const char* CUPS_PATH = "Assets/ABData/Prefabs/Cups/";
    static constexpr const char* DROP_COIN_PATH = "Assets/ABData/Prefabs/DropCoin/";
    static constexpr const char* COMMON_ITEM_PATH = "Assets/ABData/Prefabs/CommonItems/";
    static constexpr const char* HOME_PATH = "Assets/ABData/Prefabs/Home/";
    static constexpr const char* DRESS_HEAD_PATH = "Assets/ABData/Prefabs/Dress/Head/";
    static constexpr const char* DRESS_Body_PATH = "Assets/ABData/Prefabs/Dress/Body/";
    static constexpr const char* DRESS_Foot_PATH = "Assets/ABData/Prefabs/Dress/Foot/";
    static constexpr const char* DRESS_Neck_PATH = "Assets/ABData/Prefabs/Dress/Neck/";
    static constexpr const char* DRESS_PATH = "Assets/ABData/Prefabs/Dress/";
    static constexpr const char* DRESS_TEXTURE_PATH = "Assets/ABData/Textures/Roles/";
    static constexpr const char* STATIC_DATA_PATH = "Assets/ABData/StaticData/";
    static constexpr const char* ICON_PATH = "Assets/ABData/Textures/UI/ItemIcon.png";
    static constexpr const char* WEAPON_ICON_PATH = "Assets/ABData/Textures/UI/WeaponSkin.png";
    static constexpr const char* WEAPON_RANK_PATH = "Assets/ABData/Textures/UI/Weapon.png";
    static constexpr const char* ICON_ClOSET_PATH = "Assets/ABData/Textures/UI/ClosetItem.png";
    static constexpr const char* ICON_BATTLECARD_PATH = "Assets/ABData/Textures/UI/BattleCard.png";
    static constexpr const char* ICON_HOME_PATH = "Assets/ABData/Textures/UI/Home.png";
    static constexpr const char* ICON_GRADE_PATH = "Assets/ABData/Textures/UI/UIGrade.png";
    static constexpr const char* ICON_LANGUAGE_PATH = "Assets/ABData/Textures/UI/Language.png";
    static constexpr const char* MUSIC_PATH = "Assets/ABData/Music/";
    static constexpr const char* AUDIO_PATH = "Assets/ABData/Audios/";
    static constexpr const char* MAT_PATH = "Assets/ABData/Materials/";
    static constexpr const char* CAMERA_PATH = "Assets/ABData/Prefabs/Camera/";
    static constexpr const char* BATTLE_COIN_PATH = "Assets/ABData/Prefabs/BattleCoin/";
    static constexpr const char* BEHAVIOR_TREE_PATH = "Assets/ABData/BehaviorTree/";
    static constexpr const char* PARACHUTE_PATH = "Assets/ABData/Prefabs/Parachute/";
    static constexpr const char* MAP_ITEM_PATH = "Assets/ABData/Prefabs/MapItems/";

    // The alpaca fighter's role id.
    static constexpr const char* VUROVIR_NAME = "VuroVir";
    // The gold amount's key in the stored item table.
    static constexpr const char* COIN_NAME = "Coin";
    // The named hosts of the home island's and the battle screens' resumable tasks.
    static constexpr const char* HOME_COROUNTINE = "Home_Coroutine";
    static constexpr const char* BATTLE_COROUNTINE = "Battle_Coroutine";
    // Scene names of the home island and of an arena; the scenes actually loaded come from the game
    // configurations.
    static constexpr const char* HOME_SCENE_NAME = "Home";
    static constexpr const char* GAME_SCENE_NAME = "02 - Worlds 2";
    static constexpr const char* HOME_EVENT_NAME = "HomeEvent";

    // Designer-constant keys of the flight home and of the drop-in into a round.
    static constexpr const char* RoleLeafingHrztalKey = "RoleLeafingHrztalSpeed";
    static constexpr const char* RoleLeafingVerticalKey = "RoleLeafingVerticalSpeed";
    static constexpr const char* RoleLeafingCameraLerpKey = "RoleLeafingCameraLerp";
    static constexpr const char* RoleFallingHrztalKey = "RoleFallingHrztalSpeed";
    static constexpr const char* RoleFallingVerticalKey = "RoleFallingVerticalSpeed";
    // The same keys under the names the ragdoll reads them by.
    static constexpr const char* RoleLeafingHrztalSpeed = RoleLeafingHrztalKey;
    static constexpr const char* RoleLeafingVerticalSpeed = RoleLeafingVerticalKey;
    static constexpr const char* RoleLeafingCameraLerp = RoleLeafingCameraLerpKey;
    static constexpr const char* RoleFallingHrztalSpeed = RoleFallingHrztalKey;
    static constexpr const char* RoleFallingVerticalSpeed = RoleFallingVerticalKey;

    // Timings in seconds and the usual body radius, for shared use.
    static constexpr float onWallTime = 2.0f;
    static constexpr float onRoleTime = 2.0f;
    static constexpr float longStandingTime = 2.0f;
    static constexpr float forbiddenAIHideValue = 0.1f;
    static constexpr float NormalRoleRaidus = 1.5f;

    // Event ids of the event bus, with the arguments each one carries.
    // float: seconds left on the coin-round clock, raised when its whole second changes.
    static constexpr int bonusCoinTimerUpdate = 0;
    // No arguments: the coin-round clock ran out.
    static constexpr int bonusCoinBattleEnd = 1;
    // No arguments: a coin pushed out of the arena went to the user's player.
    static constexpr int selfEatBonusCoin = 2;
    // Role: the character every rooster goes for.
    static constexpr int litAnimalStartAttack = 3;
    // No arguments: a diamond pushed out of the arena went to the user's player.
    static constexpr int selfEatBonusDiamond = 4;
    // No arguments: matching is over and the entry countdown starts.
    static constexpr int matchEnterStart = 5;
    // float: the matching time in seconds; int: the number of players, the user included.
    static constexpr int matchingStart = 6;
};

} // namespace Zor
