/*
 * Holds the table of the game's screens and hands each row to the screen manager. A row ties a
 * screen id to its depth, its mode, the name of its template and a function that makes its
 * handler. The table is a compile-time constant that stores only the function, so no handler
 * exists until RegisterAll calls it. Entries gives read access to the same rows without making
 * anything. A new screen needs its handler's include and one row here.
 */
#include "game/startup/ScreenRegistry.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "screens/battle/UIBattleHandler.h"
#include "screens/building/UIBridgeHandler.h"
#include "screens/building/UIBuildingHandler.h"
#include "screens/closet/UIClosetHandler.h"
#include "screens/cards/UIBattleCardHandler.h"
#include "screens/cards/UIGetAwardHandler.h"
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
#include "screens/settings/UIGetGradeHandler.h"
#include "screens/settings/UISettingHandler.h"
#include "screens/superskill/UINewWeaponAdsHandler.h"
#include "screens/superskill/UISuperSkillHandler.h"
#include "screens/talent/UIGetPropertyHandler.h"
#include "screens/talent/UIRandomPropertyHandler.h"
#include "screens/top/UITaskHandler.h"
#include "screens/top/UITopHandler.h"
#include "screens/weapon/UIWeaponDetailHandler.h"
#include "screens/weapon/UIWeaponHandler.h"
#include "screens/wheel/UIWeaponTryHandler.h"
#include "screens/wheel/UIZhuanPanHandler.h"

#include <array>
#include <memory>
#include <string>

namespace Zor {

namespace {

using namespace Framework;
using Entry = ScreenRegistry::Entry;
// Short names for the two modes, the third value of a row, so that each row of the table fits on
// one line.
constexpr int32_t O = ScreenRegistry::kOverlay;
constexpr int32_t C = ScreenRegistry::kCamera;

// Gives every handler type a maker with the same signature, so that one function pointer type fits
// all rows. The result is converted to a pointer to IUIHandler, so each Handler must derive
// publicly from it, and deleting through that base relies on its having a virtual destructor.
template <class Handler> std::unique_ptr<IUIHandler> Make() {
    return std::make_unique<Handler>();
}

// The handler of each screen is made here as its screen is written.
constexpr std::array kEntries{
    Entry{NoticeUI, 100, O, "UINotice", Make<UINoticeHandler>},
    Entry{HomeItemUI, 20, C, "UIHomeItemPanel", Make<UIHomeItemHandler>},
    Entry{WeaponItemUI, 30, O, "UIWeaponItemPanel", Make<UIWeaponHandler>},
    Entry{ClosetUI, 50, C, "UICloset", Make<UIClosetHandler>},
    Entry{TopUI, 40, C, "UITop", Make<UITopHandler>},
    Entry{BonusCoinOverUI, 300, O, "UIBonusCoinOver", Make<UIBonusCoinOverHandler>},
    Entry{CircleTipsUI, 40, O, "UICircleTips", Make<UICircleTipsHandler>},
    Entry{BattleUI, 10, O, "UIBattle", Make<UIBattleHandler>},
    Entry{EatCoinUI, 100, O, "UIEatCoin", Make<UIEatCoinHandler>},
    Entry{TaskUI, 20, C, "UITask", Make<UITaskHandler>},
    Entry{GMUI, 200, C, "UIGM", Make<UIGMHandler>},
    Entry{MoveInputUI, 11, C, "UIMoveInput", Make<UIMoveInputHandler>},
    Entry{BattleCoinUI, 20, C, "UIBonusCoin", Make<UIBonusCoinHandler>},
    Entry{BridgeUI, 20, O, "UIBridgePanel", Make<UIBridgeHandler>},
    Entry{BuildingUI, 20, O, "UIBuildingPanel", Make<UIBuildingHandler>},
    Entry{SuperSkill, 15, C, "UISuperSkill", Make<UISuperSkillHandler>},
    Entry{RoleTopUI, 1, O, "UIRoleTop", Make<UIRoleTopHandler>},
    Entry{BasketBallUI, 1, O, "UIBasketballPanel", Make<UIBaksetballHandler>},
    Entry{WeaponDetail, 55, C, "UIWeaponDetail", Make<UIWeaponDetailHandler>},
    Entry{BattleCard, 25, C, "UIBattleCard", Make<UIBattleCardHandler>},
    Entry{GetAward, 50, C, "GetAward", Make<UIGetAwardHandler>},
    Entry{UINamePanel, 20, O, "UINamePanel", Make<UINamePanelHandler>},
    Entry{UISetting, 50, O, "UISetting", Make<UISettingHandler>},
    Entry{Matching, 10, O, "UIMatching", Make<UIMatchingHandler>},
    Entry{Review, 30, O, "UIReview", Make<UIReviewHandler>},
    Entry{GetGrade, 60, C, "GetGrade", Make<UIGetGradeHandler>},
    Entry{RandomProperty, 60, C, "GetRandomProperty", Make<UIRandomPropertyHandler>},
    Entry{GetProperty, 60, C, "GetProperty", Make<UIGetPropertyHandler>},
    Entry{Desc, 20, C, "UIDesc", Make<UIDescHandler>},
    Entry{UINewWaponAds, 60, C, "UINewWeaponAds", Make<UINewWeaponAdsHandler>},
    Entry{UIWeaponTryAds, 60, C, "UINewWeaponTry", Make<UIWeaponTryHandler>},
    Entry{UIZhuanPan, 60, O, "UIZhuanPan", Make<UIZhuanPanHandler>},
    Entry{UICommonAlert, 120, O, "UICommonAlert", Make<UICommonAlertHandler>},
    Entry{UIMatch, 35, C, "UIMatch", Make<UIMatchHandler>},
    Entry{UIWin, 110, C, "UIWin", Make<UIWinHandler>},
};

} // namespace

// The span points into a constant with static storage, so it stays valid for the whole run and
// callers need not copy the rows.
std::span<const ScreenRegistry::Entry> ScreenRegistry::Entries() {
    return kEntries;
}

// Makes every handler here, not when its screen first opens, so a handler's constructor must not
// expect its screen's objects or a handler from a later row. Each call makes a new set of
// handlers.
int ScreenRegistry::RegisterAll(UIMgr& uiMgr) {
    int registered = 0;
    for (const Entry& entry : kEntries) {
        // The manager receives ownership of the new handler along with the full template path. For
        // HomeItemUI that means depth 20, the camera mode and kTemplateFolder followed directly by
        // "UIHomeItemPanel", so the folder constant has to bring its own closing separator.
        uiMgr.RegisterUI(entry.id, entry.depth, entry.mode,
                         std::string(kTemplateFolder) + std::string(entry.templateName), entry.make());
        // Counts rows handed over, not successes: the outcome of RegisterUI is not looked at, so
        // the total equals the table's size, 35 with the present rows.
        ++registered;
    }
    return registered;
}

} // namespace Zor
