#include "game/startup/ScreenRegistry.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "screens/names/UIMoveInputHandler.h"
#include "screens/names/UINamePanelHandler.h"
#include "screens/names/UIRoleTopHandler.h"

#include <array>
#include <string>

namespace Zor {

namespace {

using namespace Framework;
using Entry = ScreenRegistry::Entry;
constexpr int32_t O = ScreenRegistry::kOverlay;
constexpr int32_t C = ScreenRegistry::kCamera;

template <class Handler> std::unique_ptr<IUIHandler> Make() {
    return std::make_unique<Handler>();
}

// The handler of each screen is made here as its screen is written.
constexpr std::array kEntries{
    Entry{NoticeUI, 100, O, "UINotice", nullptr},
    Entry{HomeItemUI, 20, C, "UIHomeItemPanel", nullptr},
    Entry{WeaponItemUI, 30, O, "UIWeaponItemPanel", nullptr},
    Entry{ClosetUI, 50, C, "UICloset", nullptr},
    Entry{TopUI, 40, C, "UITop", nullptr},
    Entry{BonusCoinOverUI, 300, O, "UIBonusCoinOver", nullptr},
    Entry{CircleTipsUI, 40, O, "UICircleTips", nullptr},
    Entry{BattleUI, 10, O, "UIBattle", nullptr},
    Entry{EatCoinUI, 100, O, "UIEatCoin", nullptr},
    Entry{TaskUI, 20, C, "UITask", nullptr},
    Entry{GMUI, 200, C, "UIGM", nullptr},
    Entry{MoveInputUI, 11, C, "UIMoveInput", &Make<UIMoveInputHandler>},
    Entry{BattleCoinUI, 20, C, "UIBonusCoin", nullptr},
    Entry{BridgeUI, 20, O, "UIBridgePanel", nullptr},
    Entry{BuildingUI, 20, O, "UIBuildingPanel", nullptr},
    Entry{SuperSkill, 15, C, "UISuperSkill", nullptr},
    Entry{RoleTopUI, 1, O, "UIRoleTop", &Make<UIRoleTopHandler>},
    Entry{BasketBallUI, 1, O, "UIBasketballPanel", nullptr},
    Entry{WeaponDetail, 55, C, "UIWeaponDetail", nullptr},
    Entry{BattleCard, 25, C, "UIBattleCard", nullptr},
    Entry{GetAward, 50, C, "GetAward", nullptr},
    Entry{UINamePanel, 20, O, "UINamePanel", &Make<UINamePanelHandler>},
    Entry{UISetting, 50, O, "UISetting", nullptr},
    Entry{Matching, 10, O, "UIMatching", nullptr},
    Entry{Review, 30, O, "UIReview", nullptr},
    Entry{GetGrade, 60, C, "GetGrade", nullptr},
    Entry{RandomProperty, 60, C, "GetRandomProperty", nullptr},
    Entry{GetProperty, 60, C, "GetProperty", nullptr},
    Entry{Desc, 20, C, "UIDesc", nullptr},
    Entry{UINewWaponAds, 60, C, "UINewWeaponAds", nullptr},
    Entry{UIWeaponTryAds, 60, C, "UINewWeaponTry", nullptr},
    Entry{UIZhuanPan, 60, O, "UIZhuanPan", nullptr},
    Entry{UICommonAlert, 120, O, "UICommonAlert", nullptr},
    Entry{UIMatch, 35, C, "UIMatch", nullptr},
    Entry{UIWin, 110, C, "UIWin", nullptr},
};

} // namespace

std::span<const ScreenRegistry::Entry> ScreenRegistry::Entries() {
    return kEntries;
}

int ScreenRegistry::RegisterAll(UIMgr& uiMgr) {
    int registered = 0;
    for (const Entry& entry : kEntries) {
        if (!entry.make) {
            continue;
        }
        uiMgr.RegisterUI(entry.id, entry.depth, entry.mode,
                         std::string(kTemplateFolder) + std::string(entry.templateName), entry.make());
        ++registered;
    }
    return registered;
}

} // namespace Zor
