/*
 * Keeps the advertisement timers and counts in one file-level state and writes each change through
 * to the ads document. Init must run once the document is loaded and before the getters are used,
 * because they read only the state. The timers share MoveTimer, which is told the stored field
 * through a pointer to its setter, while the two counts are raised and saved by their own methods.
 */
#include "data/archives/AdsArchive.h"

#include "data/archives/PlayerArchive.h"
#include "data/docs/DataLinks.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "data/static/SDConstant.h"

#include <algorithm>
#include <optional>

namespace Zor {

namespace {

struct State {
    float doubleDiamondTime = 0;
    float doubleCupsTime = 0;
    int rewardAdsCnt = 0;
    int weaponTryAdsCnt = 0;
};

State state;

AdsInfoDoc& AdsInfo() {
    return *DocMgr::Get().adsInfoDoc();
}
void Save() {
    DocMgr::Get().SaveAdsDoc();
}

using TimerSetter = void (AdsInfoDoc::*)(float);

// Moves a timer in memory and in ADS_INFO alike, never below 0.
void MoveTimer(float& timer, TimerSetter setStored, float time) {
    // A timer with 0.01 seconds left that is moved by -0.02 ends at 0, not at -0.01.
    timer = std::max(timer + time, 0.0f);
    (AdsInfo().*setStored)(timer);
}

void AddTime(float& timer, TimerSetter setStored, float time) {
    MoveTimer(timer, setStored, time);
    // The countdown is already in the document in memory, so the next save for another reason
    // stores it too.
    if (time > 0) {
        Save();
    }
}

} // namespace

void AdsArchive::Init() {
    state = State{};
    const AdsInfoDoc& ads = AdsInfo();
    state.doubleDiamondTime = ads.doublediamondtime();
    state.doubleCupsTime = ads.doublecuptime();
    state.rewardAdsCnt = ads.totalrewardcnt();
    state.weaponTryAdsCnt = ads.weapontryads();
}

float AdsArchive::doubleDiamondTime() {
    return state.doubleDiamondTime;
}
float AdsArchive::doubleCupsTime() {
    return state.doubleCupsTime;
}
int AdsArchive::rewardAdsCnt() {
    return state.rewardAdsCnt;
}
int AdsArchive::weaponTryAdsCnt() {
    return state.weaponTryAdsCnt;
}

void AdsArchive::AddWeaponTryAds() {
    state.weaponTryAdsCnt += 1;
    AdsInfo().set_weapontryads(state.weaponTryAdsCnt);
    Save();
}

void AdsArchive::AddRewardCnt() {
    state.rewardAdsCnt += 1;
    AdsInfo().set_totalrewardcnt(AdsInfo().totalrewardcnt() + 1);
    Save();
    // The link is optional; when set, it runs after the new count is in memory and saved.
    if (DataLinks::Get().rewardAdsCounted) {
        DataLinks::Get().rewardAdsCounted();
    }
}

bool AdsArchive::CheckShouldPlayInterstitial(int rank) {
    // Entry 0 of the constant is the fewest cups needed, and entry 1 is the count of rewarded
    // advertisements at which interstitials stop; if either is missing, none is shown.
    std::optional<int32_t> minCups = StaticData::SDConstant::GetInt("InterstitialAdCnt", 0);
    std::optional<int32_t> maxRewarded = StaticData::SDConstant::GetInt("InterstitialAdCnt", 1);
    if (!minCups || !maxRewarded || PlayerArchive::cups() < *minCups) {
        return false;
    }
    // With a limit of 5, a count of 4 and rank 3 give true; a count of 5 or a rank of 4 gives
    // false.
    return state.rewardAdsCnt < *maxRewarded && rank < 4;
}

void AdsArchive::UpdateDt(float time) {
    // A timer that has run out is skipped, so the document is not touched for it.
    if (state.doubleCupsTime > 0) {
        MoveTimer(state.doubleCupsTime, &AdsInfoDoc::set_doublecuptime, -time);
    }
    if (state.doubleDiamondTime > 0) {
        MoveTimer(state.doubleDiamondTime, &AdsInfoDoc::set_doublediamondtime, -time);
    }
}

void AdsArchive::AddDoubleCupsTime(float time) {
    AddTime(state.doubleCupsTime, &AdsInfoDoc::set_doublecuptime, time);
}

void AdsArchive::AddDoubleDiaomdTime(float time) {
    AddTime(state.doubleDiamondTime, &AdsInfoDoc::set_doublediamondtime, time);
}

} // namespace Zor
