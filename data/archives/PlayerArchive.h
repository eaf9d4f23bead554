#pragma once

#include <cstdint>
#include <string>

namespace Zor {

// The user's currencies, cups, basketballs, tutorial progress, battle count, settings and flags. Each
// value is held here and in COMMON_ITEM or USER_INFO alike; every change writes both and saves the
// document at once. Main thread only.
class PlayerArchive {
public:
    // Fills the values from the loaded documents, noting a new player (one without "Coin", "Diamond" or
    // "Cup"), and saves what the set-up had to add.
    static void Init();

    static const std::string& userName();
    static int gold();
    static int cups();
    static int diamond();
    static const std::string& guideStep();
    static int battleCnt();
    static int toBonusCoinCups();
    static int ballCnt();
    static int ballScore();
    static bool audioSetting();
    static bool musicSetting();
    static bool review();
    static const std::string& bigTuiTui();
    static bool defense();
    static int64_t lastCollectTime();
    static int lastWeaponTryCup();
    // Read from USER_INFO each time.
    static bool privacy();

    // Amounts are not tested: spending more than the balance leaves it negative.
    static void AddGold(int gold);
    static void CostGold(int gold);
    static void AddDiamonds(int cnt);
    // Gold and diamonds won together, booked in one save: a quit right after loses neither.
    static void AddWinnings(int gold, int diamonds);
    static void CostDiamond(int cnt);
    static void AddCups(int cups);
    static void AddScore();
    static void CostBall();
    static void AddBall(int cnt);
    static void AddBattleCnt();
    static void AddBonusCoinCups(int cnt);
    static void ResetBonusCoinCups();
    // Stores the network time now as the last collection of home diamonds.
    static void SaveCollectTime();
    static void SetLastWeaponTryCup(int cup);
    static void SetBigTuiTui(const std::string& id);
    static void SetDefense();
    static void ShowReview();
    static void SaveMusic(bool val);
    static void SaveAudio(bool val);
    static void SetUserName(const std::string& name);
    static void AgreePrivacy();

    static bool CheckGuideFinish();
    // The tutorial is at its first battle.
    static bool IsGuideFirstBattle();
    static bool IsGuideStepCollectDiamond();
    static bool IsGuideUpgradeWeapon();
    // Reports the current tutorial step with paramData (the item it concerns) to analytics, then moves
    // the tutorial to the step after it and pays its reward, in one save.
    static void FinishGuide(const std::string& paramData);
    // At the end of an arena battle: finishes the current step when it is one finished in battle.
    static void FinishGuideBattle();
};

} // namespace Zor
