/*
 * Turns happenings in the game into analytics events. A Send method packs its values into a small
 * record, SendRecord serialises the record to JSON, and the hub's queue receives that text under
 * an event id; events without data go through SendIdOnly instead. The queue is looked up on each
 * send and nothing is buffered here, so an event raised while there is no hub or queue is dropped.
 * The only state kept is battleCnt, raised by SendFinishBattle. Battle numbers, the weapon and the
 * tutorial step are read from the archives at the call, so when a method is called affects what it
 * reports.
 */
#include "services/analytics/GSEventController.h"

#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "services/analytics/GAMgr.h"
#include "services/analytics/records/GSAdsErrorEvent.h"
#include "services/analytics/records/GSAdsEvent.h"
#include "services/analytics/records/GSAdsUpgradeEvent.h"
#include "services/analytics/records/GSBattleEvent.h"
#include "services/analytics/records/GSBattleKillEvent.h"
#include "services/analytics/records/GSBattleTimeEvent.h"
#include "services/analytics/records/GSGuideEvent.h"
#include "services/analytics/records/GSMultiAdsRewardEvent.h"
#include "services/analytics/records/GSRankEvent.h"
#include "services/sdk/SDKMgr.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace Zor {

namespace {

using std::to_string;

// The hub's analytics queue; null without a hub.
GAMgr* Queue() {
    const SDKMgr* hub = SDKMgr::instance.get();
    return hub ? hub->GAMgr_.get() : nullptr;
}

// The two numbers joined the way the vendor's reports split them.
std::string Pair(int first, int second) {
    // For example, 12 and 3 give "12_3".
    return to_string(first) + "_" + to_string(second);
}

// A tutorial step and the event that reports it.
struct StepEvent {
    // Both views point at string literals, which live for the whole run, so the tables own no
    // text.
    std::string_view step;
    std::string_view eventId;
};

// Id-only events of the first two battles, told by the step being finished.
constexpr StepEvent kGivenBattleSteps[] = {{"firstBattle", "finishFristBattleGuide"},
                                           {"secondBattle", "finishSecondBattleGuide"}};
// Id-only events of the later battles, told by the stored step.
constexpr StepEvent kStoredBattleSteps[] = {{"thirdBattle", "finishThirdBattleGuide"},
                                            {"forthBattle", "finishForthBattleGuide"}};
// Events reported with the item the step concerns, told by the stored step.
constexpr StepEvent kItemSteps[] = {{"buyWeapon", "finishBuyWeapon"},
                                    {"upgradeWeapon", "finishUpgradeWeapon"},
                                    {"collectDiamond", "finishCollectDiamond"}};

// The event of the step in the table; empty when the table does not name it.
template <std::size_t N> std::string EventOf(const StepEvent (&table)[N], const std::string& step) {
    // The first match wins, so a step should stand only once in a table.
    for (const StepEvent& entry : table) {
        if (entry.step == step) {
            return std::string(entry.eventId);
        }
    }
    // FinishGuideStep takes the empty text as "no match", so a table entry must not have an empty
    // event id.
    return {};
}

} // namespace

// The record type needs a JSON conversion, which the macro beside each record struct defines; the
// struct's field names become the JSON keys. The indent of -1 keeps the text on one line:
// SendEatGold(47) hands over {"data":"40"}.
template <class Record> void GSEventController::SendRecord(const std::string& eventId, const Record& record) {
    GAMgr* queue = Queue();
    if (!queue) {
        return;
    }
    // Texts from the game are not checked for UTF-8; a broken sequence must not throw here.
    queue->SendEventWithAttr(eventId, nlohmann::json(record).dump(-1, ' ', false,
                                                                  nlohmann::json::error_handler_t::replace));
}

void GSEventController::SendData(const std::string& eventId, const std::string& data) {
    SendRecord(eventId, GSAdsEvent{data});
}

// No record is built here: the id goes out with an empty label.
void GSEventController::SendIdOnly(const std::string& eventId) {
    if (GAMgr* queue = Queue()) {
        queue->SendEventWithLabel(eventId, "");
    }
}

void GSEventController::SendEnterBattle() {
    if (PlayerArchive::IsGuideFirstBattle()) {
        SendIdOnly("firstEnterGame");
    }
}

void GSEventController::SendRank(int rank) {
    // The stored count is used as it is, because it already includes this fight: with a count of
    // 5, rank 2 gives "5_2".
    SendRecord("battlerank", GSRankEvent{Pair(PlayerArchive::battleCnt(), rank)});
}

void GSEventController::SendFinishBattle() {
    // One record serves all three events, so the stored count, the count since launch and the
    // weapon all travel under the key totalCnt.
    GSBattleEvent record{to_string(PlayerArchive::battleCnt())};
    SendRecord("totalBattleCnt", record);
    // Raised before it is read, so the first fight after a launch reports "1".
    ++battleCnt;
    record.totalCnt = to_string(battleCnt);
    SendRecord("singleBattleCnt", record);
    const std::string& weapon = WeaponArchives::curUseWeapon();
    // With no weapon in use the third event is left out rather than sent empty.
    if (!weapon.empty()) {
        record.totalCnt = weapon;
        SendRecord("weaponUse", record);
    }
}

void GSEventController::SendMatch(const std::string& weapon, int rank) {
    SendData("Match", weapon + to_string(rank));
}

void GSEventController::SendBattleTime(int time) {
    // One is added because the stored count does not yet include this fight: with a count of 4, a
    // time of 63 gives "5_63", the same fight number SendRank uses once the count is 5. Calling
    // this after the count is raised would shift the number by one.
    SendRecord("battleTime", GSBattleTimeEvent{Pair(PlayerArchive::battleCnt() + 1, time)});
}

void GSEventController::SendBattleKill(int kill) {
    // Numbered like the battle time, so it too belongs before the stored count is raised.
    SendRecord("battleKill", GSBattleKillEvent{Pair(PlayerArchive::battleCnt() + 1, kill)});
}

// An award taken through an advertisement sends two events, getAward and then ADBattleCard, both
// with the same id.
void GSEventController::SendGetAward(const std::string& id, bool ad) {
    SendRecord("getAward", GSGuideEvent{id});
    if (ad) {
        SendBattleCardAds(id);
    }
}

void GSEventController::SendBattleCardAds(const std::string& battleCardId) {
    SendData("ADBattleCard", battleCardId);
}

void GSEventController::SendTribbleGoldAds(int gold, int diamond, int multi) {
    // Three values in one text: 100 coins, 5 diamonds and a multiplier of 3 give "100_5_3".
    SendRecord("ADTribbleGold", GSMultiAdsRewardEvent{Pair(gold, diamond) + "_" + to_string(multi)});
}

void GSEventController::SendWeaponTryAdsFromWindow(const std::string& weaponId) {
    SendData("ADTryWeaponFromWindow", weaponId);
}

void GSEventController::SendWeaponTryAds(const std::string& weaponId) {
    SendData("ADTryWeapon", weaponId);
}

void GSEventController::SendDressTryAds(const std::string& dressId) {
    SendData("ADTryDress", dressId);
}

void GSEventController::SendSpeicalAds(const std::string& adsType) {
    SendData("SpeicalAds", adsType);
}

void GSEventController::SendUnlockSuperSkillAds(const std::string& weaponId, bool withAd) {
    // Whether an advertisement was involved shows only in the event id; the data is the weapon
    // either way.
    SendData(withAd ? "ADSuperSkill" : "NormalSuperSkill", weaponId);
}

void GSEventController::SendUpradgeWeaponAds(const std::string& weaponId, int lv, bool withAd) {
    SendRecord(withAd ? "ADUpradgeWeaponNew" : "NormalUpradgeWeaponNew",
               GSAdsUpgradeEvent{weaponId + "_" + to_string(lv)});
}

void GSEventController::SendEatGold(int gold) {
    // Integer division drops the last digit: 47 is reported as 40, and 9 as 0.
    SendData("eatGold", to_string(gold / 10 * 10));
}

void GSEventController::SendUIEvent(EGsUIEvent uiEvent) {
    switch (uiEvent) {
    case EGsUIEvent::OpenCloset:
        SendData("uiEvent", "OpenCloset");
        return;
    case EGsUIEvent::ResetFurniture:
        SendData("uiEvent", "ResetFurniture");
        return;
    }
    // A value without a member's name is reported by its number.
    SendData("uiEvent", to_string(static_cast<int>(uiEvent)));
}

void GSEventController::SendBuyEvent(EBuyEvent buyEvent, const std::string& itemId) {
    switch (buyEvent) {
    case EBuyEvent::BuyWeapon:
        SendData("buyWeapon", itemId);
        return;
    case EBuyEvent::BuyFurniture:
        SendData("buyFurniture", itemId);
        return;
    case EBuyEvent::BuyDress:
        SendData("buyDress", itemId);
        return;
    }
}

void GSEventController::SendSpeedUpGold(const std::string& id) {
    SendData("speedUpWeaponWithGold", id);
}

void GSEventController::SendGetWeapon(const std::string& id) {
    SendData("getWeapon", id);
}

void GSEventController::SendBuyBridge(int cnt) {
    SendData("BridgeCnt", to_string(cnt));
}

void GSEventController::SendBasketball(int cnt) {
    SendData("basketball", to_string(cnt));
}

void GSEventController::SendCup(int cnt) {
    SendData("Cup", to_string(cnt));
}

// Sends at most one event. The first two battles are recognised by the step passed in, the other
// steps by the step stored in the archive, so the stored step must still be the one being finished
// when this is called. A battle match wins over an item match: "firstBattle" passed in while
// "buyWeapon" is stored sends only the battle's event.
void GSEventController::FinishGuideStep(const std::string& guideStep, const std::string& paramData) {
    const std::string& storedStep = PlayerArchive::guideStep();
    std::string battle = EventOf(kGivenBattleSteps, guideStep);
    if (battle.empty()) {
        battle = EventOf(kStoredBattleSteps, storedStep);
    }
    if (!battle.empty()) {
        // Battle steps go out by id alone; paramData is not used for them.
        SendIdOnly(battle);
    } else if (std::string item = EventOf(kItemSteps, storedStep); !item.empty()) {
        // With "buyWeapon" stored and "w2" as paramData, finishBuyWeapon goes out with
        // {"itemId":"w2"}.
        SendRecord(item, GSGuideEvent{paramData});
    }
}

void GSEventController::SendUpgrade(const std::string& weapon, int lvl) {
    // Shares the rank record, so weapon and level arrive under the key rank: "bow" at level 3
    // gives {"rank":"bow3"}.
    SendRecord("upgradeWeapon", GSRankEvent{weapon + to_string(lvl)});
}

void GSEventController::SendInsAds(bool val) {
    // The record holds text, so the flag is sent as a word and not as a JSON boolean.
    SendData("InsAds", val ? "True" : "False");
}

void GSEventController::SendPlayAds(int code, const std::string& msg) {
    SendRecord("playads", GSAdsErrorEvent{to_string(code), msg});
}

void GSEventController::SendUnlockWeapon(const std::string& id) {
    SendData("unlockWeapon", id);
}

} // namespace Zor
