#pragma once

namespace Zor {

// The double-reward timers and the counts of rewarded advertisements, mirrored in ADS_INFO. Main
// thread only.
class AdsArchive {
public:
    // Fills the values from the loaded ADS_INFO.
    static void Init();

    // Seconds of double diamonds left; active above 0.
    static float doubleDiamondTime();
    // Seconds of double cups left; active above 0.
    static float doubleCupsTime();
    static int rewardAdsCnt();
    static int weaponTryAdsCnt();

    static void AddWeaponTryAds();
    static void AddRewardCnt();
    // Whether a battle of that rank ends with an interstitial advertisement.
    static bool CheckShouldPlayInterstitial(int rank);
    // Counts both timers down by the seconds given, never below 0; not saved.
    static void UpdateDt(float time);
    // Moves the timer by the seconds given, never below 0. A granted reward (a positive amount) is
    // saved at once; the countdown by minus the frame time is not.
    static void AddDoubleCupsTime(float time);
    static void AddDoubleDiaomdTime(float time);
};

} // namespace Zor
