/*
 * Checks which resumes of the application show the splash advertisement. A resume shows it unless
 * the start-up logo runs, the consent is missing, or the pause came from an advertisement, a click
 * or the exit dialog; the resume that returns from the splash itself ends it. Pause and resume are
 * called directly on the runtime, so the outcome can be checked straight after them.
 */
#include "AdsFixture.h"

#include <functional>

namespace Zor {
namespace {

constexpr const char* kSplash = "ShowSplash awaken";

// The main object's resumes, after its start-up logo.
class SplashTest : public AdsFixture {
protected:
    // The main object starts with its logo flag set, which holds the splash back, so it is cleared
    // here.
    void MakeResumingHub() {
        MakeAdsHub();
        main->isGameSplashing = false;
    }
    static void Resume() {
        engine::Runtime::Get().ApplicationPause(true);
        engine::Runtime::Get().ApplicationPause(false);
    }
};

TEST_F(SplashTest, AResumeShowsTheSplashAndTheResumeFromItEndsIt) {
    MakeAdsHub();
    Resume();
    EXPECT_EQ(Count(kSplash), 0) << "not while the start-up logo runs";
    main->isGameSplashing = false;
    Resume();
    EXPECT_EQ(Count(kSplash), 1);
    EXPECT_TRUE(log.Contains("info: [ads] splash video:False-False"));
    // Resumes alternate while nothing else interferes: one shows the splash, the next is the
    // return from it and clears the flag, and the one after shows it again.
    Resume();
    EXPECT_EQ(Count(kSplash), 1);
    EXPECT_FALSE(dorvik().IsShowingSplash);
    Resume();
    EXPECT_EQ(Count(kSplash), 2);
}

struct PauseCause {
    const char* name;
    std::function<void(AdsMgr&, DorvikMgr&)> cause;
    // The resume after the one that was left out shows the splash.
    bool nextShows;
};

TEST_F(SplashTest, AResumeFromAnAdvertisementAClickOrTheExitDialogShowsNoSplash) {
    // The two videos are never ended here, so they still hold the splash back at the second
    // resume. The other causes excuse a single resume, even the bottom advertisement that was
    // closed before it.
    const PauseCause causes[] = {
        {"a rewarded video", [](AdsMgr& ads, DorvikMgr&) { ads.PlayRewardAds({}); }, false},
        {"an interstitial", [](AdsMgr& ads, DorvikMgr&) { ads.PlayInterstitialAds("game_yxz", {}, false); },
         false},
        {"a click on the button advertisement",
         [](AdsMgr&, DorvikMgr&) {
             Send(DorvikMessageAD::kObjectName, "OnButtonAdClick");
             Frames(1);
         },
         true},
        {"the bottom advertisement, closed since",
         [](AdsMgr&, DorvikMgr& dorvik) {
             dorvik.messageAD->ShowAds(DorvikMessageAD::kBottomPlacement);
             Send(DorvikMessageAD::kObjectName, "OnFullAdClose");
             Frames(1);
         },
         true},
        {"the exit dialog", [](AdsMgr&, DorvikMgr& dorvik) { dorvik.ExitGame(); }, true},
    };
    for (const PauseCause& pause : causes) {
        SCOPED_TRACE(pause.name);
        NextCase();
        MakeResumingHub();
        pause.cause(ads(), dorvik());
        Resume();
        EXPECT_EQ(Count(kSplash), 0);
        // The resume that was left out must also clear these marks, or the next ordinary one would
        // be skipped as well.
        EXPECT_FALSE(dorvik().exitGameTag);
        EXPECT_FALSE(message().isFullAdShow);
        EXPECT_FALSE(message().isBtnAdClick);
        Resume();
        EXPECT_EQ(Count(kSplash), pause.nextShows ? 1 : 0);
    }
}

TEST_F(SplashTest, WithoutTheConsentThereIsNoSplash) {
    MakeAdsHub(false);
    main->isGameSplashing = false;
    Resume();
    EXPECT_EQ(Count(kSplash), 0);
    // The resume did reach the splash request, so it is the consent that stopped it and not the
    // logo flag.
    EXPECT_TRUE(log.Contains("info: [ads] try play splash ads"));
}

} // namespace
} // namespace Zor
