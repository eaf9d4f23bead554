#include "RoadFixture.h"

#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "tests/support/ScriptedPublisherSdk.h"

#include <algorithm>

namespace Zor {
namespace {

// The advertisements a run asks the publisher SDK for as the player goes from the tutorial's fight
// home and on to the second fight: what each scene load and each landing of the user's own character
// ask for.
class AdsRoadTest : public RoadFixture {
protected:
    long Count(const std::string& call) const { return std::count(sdk.calls.begin(), sdk.calls.end(), call); }
    static bool SelfLanded() {
        const Main* main = Main::Instance.get();
        const Role* self = main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
        return self && !self->isLeafing;
    }
    static void EndAndStart(GameType next) {
        EndGame();
        ASSERT_GE(UntilStarted(next), 0) << "no " << GameTypeName(next) << " game started";
    }

    ScriptedPublisherSdk sdk;
};

TEST_F(AdsRoadTest, LoadsAndLandingsAskForTheBannerInterstitialsAndMessageAdvertisementsOfTheirKind) {
    sdk.interAnswer = {"OnAdClose"};
    Main* main = Boot(true);
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    EXPECT_EQ(Count("ShowBanner banner"), 1) << "every completed load shows the banner";
    ASSERT_GE(FramesUntil(SelfLanded), 0) << "the user's character never landed";
    Frames(1);
    EXPECT_EQ(Count("ShowMessageAdButton msg_an"), 1);
    Frames(60 * 16);
    EXPECT_EQ(Count("ShowInterstitial game_jl"), 0) << "not in the tutorial's first battle";
    EXPECT_EQ(Count("ShowBanner banner_hd"), 0) << "not in the guide's first battle, nor due at match 1";
    EXPECT_EQ(Count("ShowMessageAdOnBottom msg_tm"), 0) << "due at match 2 only";

    EndAndStart(GameType::Home);
    EXPECT_EQ(Count("ShowBanner banner"), 2);
    EXPECT_EQ(Count("HideMessageAd"), 1) << "a home load hides the message advertisements";
    const long buttonShowings = Count("ShowMessageAdButton msg_an");
    Frames(60 * 2);
    EXPECT_EQ(Count("ShowInterstitial game_yxz"), 1) << "a home load asks for the interstitial";
    Frames(60 * 40);
    EXPECT_EQ(Count("ShowMessageAdButton msg_an"), buttonShowings) << "no longer re-shown after the home load";

    EndAndStart(GameType::NormalFight);
    ASSERT_EQ(main->CurGameCount, 2);
    ASSERT_GE(FramesUntil(SelfLanded), 0);
    Frames(60 * 11);
    EXPECT_EQ(Count("ShowMessageAdOnBottom msg_tm"), 1) << "the second match's landing, 10 s on";
    EXPECT_EQ(Count("ShowInterstitial game_jl"), 1) << "past the guide's first battle, past the gap";
    EXPECT_EQ(Count("ShowBanner banner_hd"), 0);
    Frames(60 * 5);
    EXPECT_EQ(Count("ShowBanner banner_hd"), 1) << "due at match 2, 15 s after the landing";
}

} // namespace
} // namespace Zor
