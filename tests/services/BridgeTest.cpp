/*
 * Checks what crosses the bridge between the game and the publisher SDK in both directions.
 * Outgoing calls are compared with sdk.calls as a whole list, so an extra call or a wrong order
 * fails too. Most requests reach the SDK at once, while a channel login and the SDK's own messages
 * wait for the next frame step.
 */
#include "HubFixture.h"

namespace Zor {
namespace {

using Calls = std::vector<std::string>;
using BridgeTest = HubFixture;

TEST_F(BridgeTest, SwitchedOffTheBridgeBindsNothingAndStartUpNeedsNoLogin) {
    MakeHub(true);
    EXPECT_EQ(dorvik().Activity, nullptr);
    EXPECT_EQ(dorvik().Bridge, nullptr);
    EXPECT_EQ(session(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("DorvikLogin"), nullptr);
    StartPostInit();
    EXPECT_FALSE(PostInitRunning()) << "it ends in its first step";
    dorvik().ExitGame();
    // The exit is noted even with the bridge off; only the call to the SDK is left out.
    EXPECT_TRUE(dorvik().exitGameTag);
    EXPECT_EQ(dorvik().GetExtraParams("banner_hd"), "");
    dorvik().SendEvent("finishFristBattleGuide");
    dorvik().ShowSplash();
    EXPECT_FALSE(dorvik().IsShowingSplash);
    EXPECT_EQ(sdk.calls, Calls{}) << "nothing reaches the SDK";
}

TEST_F(BridgeTest, WithoutAnSdkOnTheDeviceTheBridgeStaysOff) {
    // Must precede MakeHub, whose Init does the binding.
    engine::JavaBridge::UnregisterClass(DorvikMgr::kActivityClass);
    MakeHub();
    EXPECT_EQ(dorvik().Activity, nullptr);
    EXPECT_EQ(session(), nullptr);
    EXPECT_TRUE(log.Contains("warning: [Dorvik] no publisher SDK on this device: the bridge stays off"));
}

TEST_F(BridgeTest, BoundTheCallsReachTheActivityAndTheBridgeObject) {
    sdk.extraParams = "1#3";
    MakeHub();
    ASSERT_NE(session(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("DorvikLogin"), session()->gameObject());
    EXPECT_EQ(dorvik().GetExtraParams("banner_hd"), "1#3");
    dorvik().SendEvent("finishFristBattleGuide");
    dorvik().SendEventWithAttr("finishBuyWeapon", R"({"itemId":"Hammer"})");
    dorvik().ExitGame();
    EXPECT_TRUE(dorvik().exitGameTag);
    EXPECT_EQ(sdk.calls, (Calls{"GetExtraParams banner_hd", "SendEvent finishFristBattleGuide",
                                R"(SendEventWithAttr finishBuyWeapon {"itemId":"Hammer"})", "ExitGame"}));
    EXPECT_TRUE(log.Contains("info: [Dorvik] try exit game"));
}

TEST_F(BridgeTest, TheSplashIsAskedOnceUntilTheResumeAndNotAfterTheExitDialog) {
    MakeHub();
    dorvik().ShowSplash();
    dorvik().ShowSplash();
    EXPECT_EQ(sdk.calls, Calls{"ShowSplash awaken"}) << "one splash until the game resumes from it";
    // Ends the first splash; otherwise that one would hold back the next request, and the exit
    // dialog's effect would not show.
    dorvik().EndShowSplash();
    dorvik().ExitGame();
    sdk.calls.clear();
    dorvik().ShowSplash();
    EXPECT_EQ(sdk.calls, Calls{}) << "the pause came from the exit dialog";
    // The skipped splash uses up the tag, so an exit dialog suppresses one splash and the next
    // goes out.
    EXPECT_FALSE(dorvik().exitGameTag);
    dorvik().ShowSplash();
    EXPECT_EQ(sdk.calls, Calls{"ShowSplash awaken"});
}

TEST_F(BridgeTest, AChannelLoginAskedForIsCalledOnceAtTheNextFrameStep) {
    MakeHub();
    // The flag alone calls nothing. The first frame makes the call and clears it, so the second
    // frame adds no other.
    dorvik().needLogin = true;
    EXPECT_EQ(sdk.calls, Calls{});
    Frames(2);
    EXPECT_EQ(sdk.calls, Calls{"Login"});
    EXPECT_FALSE(dorvik().needLogin);
}

TEST_F(BridgeTest, LoginMessagesOnlySetTheirFlagsAndAFailureClearsTheSuccess) {
    MakeHub();
    // All three are handled in one frame, in the order sent: the failure takes back the login
    // success but leaves the authentication standing.
    for (const char* message : {"OnAuthSuccess", "OnLoginSuccess", "OnLoginFailure"}) {
        ScriptedPublisherSdk::Send(message);
    }
    EXPECT_FALSE(session()->isAuthSuccess) << "messages wait for the next frame";
    Frames(1);
    EXPECT_TRUE(session()->isAuthSuccess);
    EXPECT_TRUE(session()->isLoginFailure);
    EXPECT_FALSE(session()->isLoginSuccess);
    EXPECT_TRUE(log.Contains("info: [Login] auth success"));
    EXPECT_TRUE(log.Contains("info: [Login] login failure and exit"));
}

} // namespace
} // namespace Zor
