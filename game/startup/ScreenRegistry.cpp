#include "game/startup/ScreenRegistry.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "screens/battle/UIBattleHandler.h"
#include "screens/building/UIBaksetballHandler.h"
#include "screens/coinround/UIBonusCoinHandler.h"
#include "screens/coinround/UIBonusCoinOverHandler.h"
#include "screens/coinround/UIEatCoinHandler.h"
#include "screens/home/UIHomeItemHandler.h"
#include "screens/matching/UIMatchHandler.h"
#include "screens/matching/UIMatchingHandler.h"
#include "screens/names/UIMoveInputHandler.h"
#include "screens/names/UINamePanelHandler.h"
#include "screens/names/UIRoleTopHandler.h"
#include "screens/notices/UICircleTipsHandler.h"
#include "screens/notices/UICommonAlertHandler.h"
#include "screens/notices/UIGMHandler.h"
#include "screens/notices/UINoticeHandler.h"
#include "screens/notices/UIReviewHandler.h"
#include "screens/results/UIDescHandler.h"
#include "screens/results/UIWinHandler.h"
#include "screens/top/UITaskHandler.h"
#include "screens/top/UITopHandler.h"
#include "screens/weapon/UIWeaponDetailHandler.h"
#include "screens/weapon/UIWeaponHandler.h"

#include <array>
#include <memory>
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
    Entry{NoticeUI, 100, O, "UINotice", Make<UINoticeHandler>},
    Entry{HomeItemUI, 20, C, "UIHomeItemPanel", Make<UIHomeItemHandler>},
    Entry{WeaponItemUI, 30, O, "UIWeaponItemPanel", Make<UIWeaponHandler>},
    Entry{ClosetUI, 50, C, "UICloset", nullptr},
    Entry{TopUI, 40, C, "UITop", Make<UITopHandler>},
    Entry{BonusCoinOverUI, 300, O, "UIBonusCoinOver", Make<UIBonusCoinOverHandler>},
    Entry{CircleTipsUI, 40, O, "UICircleTips", Make<UICircleTipsHandler>},
    Entry{BattleUI, 10, O, "UIBattle", Make<UIBattleHandler>},
    Entry{EatCoinUI, 100, O, "UIEatCoin", Make<UIEatCoinHandler>},
    Entry{TaskUI, 20, C, "UITask", Make<UITaskHandler>},
    Entry{GMUI, 200, C, "UIGM", Make<UIGMHandler>},
    Entry{MoveInputUI, 11, C, "UIMoveInput", Make<UIMoveInputHandler>},
    Entry{BattleCoinUI, 20, C, "UIBonusCoin", Make<UIBonusCoinHandler>},
    Entry{BridgeUI, 20, O, "UIBridgePanel", nullptr},
    Entry{BuildingUI, 20, O, "UIBuildingPanel", nullptr},
    Entry{SuperSkill, 15, C, "UISuperSkill", nullptr},
    Entry{RoleTopUI, 1, O, "UIRoleTop", Make<UIRoleTopHandler>},
    Entry{BasketBallUI, 1, O, "UIBasketballPanel", Make<UIBaksetballHandler>},
    Entry{WeaponDetail, 55, C, "UIWeaponDetail", Make<UIWeaponDetailHandler>},
    Entry{BattleCard, 25, C, "UIBattleCard", nullptr},
    Entry{GetAward, 50, C, "GetAward", nullptr},
    Entry{UINamePanel, 20, O, "UINamePanel", Make<UINamePanelHandler>},
    Entry{UISetting, 50, O, "UISetting", nullptr},
    Entry{Matching, 10, O, "UIMatching", Make<UIMatchingHandler>},
    Entry{Review, 30, O, "UIReview", Make<UIReviewHandler>},
    Entry{GetGrade, 60, C, "GetGrade", nullptr},
    Entry{RandomProperty, 60, C, "GetRandomProperty", nullptr},
    Entry{GetProperty, 60, C, "GetProperty", nullptr},
    Entry{Desc, 20, C, "UIDesc", Make<UIDescHandler>},
    Entry{UINewWaponAds, 60, C, "UINewWeaponAds", nullptr},
    Entry{UIWeaponTryAds, 60, C, "UINewWeaponTry", nullptr},
    Entry{UIZhuanPan, 60, O, "UIZhuanPan", nullptr},
    Entry{UICommonAlert, 120, O, "UICommonAlert", Make<UICommonAlertHandler>},
    Entry{UIMatch, 35, C, "UIMatch", Make<UIMatchHandler>},
    Entry{UIWin, 110, C, "UIWin", Make<UIWinHandler>},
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
