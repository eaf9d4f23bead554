#pragma once

#include <cstdint>

namespace Framework {

// The ids under which the screens are registered with the screen manager. Unscoped, so an id passes
// where the manager takes a plain integer.
enum EUIType : int32_t {
    NoticeUI = 1000,
    HomeItemUI = 1001,
    WeaponItemUI = 1002,
    ClosetUI = 1003,
    TopUI = 1004,
    BonusCoinOverUI = 1005,
    CircleTipsUI = 1006,
    BattleUI = 1007,
    EatCoinUI = 1008,
    TaskUI = 1009,
    GMUI = 1010,
    MoveInputUI = 1011,
    BattleCoinUI = 1012,
    BridgeUI = 1013,
    BuildingUI = 1014,
    SuperSkill = 1015,
    RoleTopUI = 1016,
    BasketBallUI = 1017,
    WeaponDetail = 1018,
    BattleCard = 1019,
    GetAward = 1020,
    UINamePanel = 1021,
    UISetting = 1022,
    Matching = 1023,
    Review = 1024,
    GetGrade = 1025,
    RandomProperty = 1026,
    GetProperty = 1027,
    Desc = 1028,
    UINewWaponAds = 1029,
    UIWeaponTryAds = 1030,
    UIZhuanPan = 1031,
    UICommonAlert = 1032,
    UIMatch = 1033,
    UIWin = 1034,
};

} // namespace Framework
