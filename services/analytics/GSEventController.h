#pragma once

#include "services/analytics/EBuyEvent.h"
#include "services/analytics/EGsUIEvent.h"

#include <string>

namespace Zor {

// The producer of the game's analytics events, one for the run on the main object: each method builds
// its event's record and hands the event to the hub's queue. Without a hub or queue nothing is sent.
class GSEventController {
public:
    // The start of a fight or coin round, reported during the tutorial's first battle only.
    void SendEnterBattle();
    // The user's rank in the fight just finished; the stored battle count was raised already.
    void SendRank(int rank);
    // The counters of a fight's end and the weapon in use.
    void SendFinishBattle();
    void SendMatch(const std::string& weapon, int rank);
    void SendBattleTime(int time);
    void SendBattleKill(int kill);
    void SendGetAward(const std::string& id, bool ad);
    void SendBattleCardAds(const std::string& battleCardId);
    void SendTribbleGoldAds(int gold, int diamond, int multi);
    void SendWeaponTryAdsFromWindow(const std::string& weaponId);
    void SendWeaponTryAds(const std::string& weaponId);
    void SendDressTryAds(const std::string& dressId);
    void SendSpeicalAds(const std::string& adsType);
    void SendUnlockSuperSkillAds(const std::string& weaponId, bool withAd);
    void SendUpradgeWeaponAds(const std::string& weaponId, int lv, bool withAd);
    // The coins taken home, rounded down to tens.
    void SendEatGold(int gold);
    void SendUIEvent(EGsUIEvent uiEvent);
    // A purchase; a value that names no kind of purchase sends nothing.
    void SendBuyEvent(EBuyEvent buyEvent, const std::string& itemId);
    void SendSpeedUpGold(const std::string& id);
    void SendGetWeapon(const std::string& id);
    void SendBuyBridge(int cnt);
    void SendBasketball(int cnt);
    void SendCup(int cnt);
    // A finished tutorial step: guideStep is the step being finished, paramData the item it concerns.
    void FinishGuideStep(const std::string& guideStep, const std::string& paramData);
    void SendUpgrade(const std::string& weapon, int lvl);
    void SendInsAds(bool val);
    void SendPlayAds(int code, const std::string& msg);
    void SendUnlockWeapon(const std::string& id);

    // Fights finished since launch.
    int battleCnt = 0;

private:
    template <class Record> static void SendRecord(const std::string& eventId, const Record& record);
    static void SendData(const std::string& eventId, const std::string& data);
    static void SendIdOnly(const std::string& eventId);
};

} // namespace Zor
