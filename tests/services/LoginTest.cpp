/*
 * Runs the start-up routine against a loopback login service and a scripted SDK, and checks
 * whether the player gets in or ends at the failure notice. Once authenticated, the routine posts
 * a switch-state request. An open switch, a refusal by the service or a failed transfer passes the
 * login; a closed switch leads to the SDK's channel login; an unreadable reply leaves the routine
 * waiting until its time limit. Replies, SDK answers and settings are put in place before the
 * routine starts, and most tests then pump frames until it ends.
 */
#include "HubFixture.h"

#include <algorithm>

namespace Zor {
namespace {

// The routine looks for the switch "open1"; a list without it counts as open.
constexpr const char* kOpen =
    R"({"code":0,"success":true,"biz":[{"switchCode":"open1","switchStatus":true}]})";
// Differs from the open reply in switchStatus alone, so a different outcome can only come from
// that flag.
constexpr const char* kClosed =
    R"({"code":0,"success":true,"biz":[{"switchCode":"open1","switchStatus":false}]})";

using LoginTest = HubFixture;

// Matches whole entries, so a call recorded with an argument must be given with it, as in
// "ShowSplash awaken".
long Count(const std::vector<std::string>& calls, const std::string& call) {
    return std::count(calls.begin(), calls.end(), call);
}

TEST_F(LoginTest, TheSwitchStateRequestCarriesTheAppIdAsCompactJson) {
    replyBody = kOpen;
    MakeHub();
    StartPostInit();
    ASSERT_TRUE(PumpUntil([this] { return !PostInitRunning(); }));
    // The service's handler writes these fields on another thread, under the same mutex.
    std::lock_guard lock(mutex);
    EXPECT_EQ(posts, 1);
    // Compared as text, so the order of the keys and the absence of spaces count as well.
    EXPECT_EQ(postedBody, R"({"sign":"","noncestr":"","biz":{"appid":"20230417"},"actionId":64000})");
    EXPECT_EQ(postedType, "application/json;charset=UTF-8");
}

struct PassingReply {
    const char* name;
    int status;
    const char* body;
    // What the SDK answers the channel login with, in order.
    std::vector<std::string> loginAnswer;
    // How often the bridge's channel login was called.
    long channelLogins;
    // The log line that names the outcome.
    const char* logged;
};

TEST_F(LoginTest, EveryReplyButAnUnreadableOneLetsThePlayerInAndIsLogged) {
    // Where the SDK answers twice, the later answer decides. The HTTP 500 case carries the closed
    // body and still expects no channel login, so the status must be judged before the body.
    const PassingReply cases[] = {
        {"open", 200, kOpen, {}, 0, "info: [Login] no channel login needed: the login passes"},
        {"without the switch",
         200,
         R"({"success":true,"biz":[{"switchCode":"open2","switchStatus":false}]})",
         {},
         0,
         "info: [Login] no channel login needed"},
        {"closed, then the channel login",
         200,
         kClosed,
         {"OnLoginSuccess"},
         1,
         "info: [Login] need channel login"},
        {"closed, a failure then a success",
         200,
         kClosed,
         {"OnLoginFailure", "OnLoginSuccess"},
         1,
         "info: [Login] login success"},
        {"not accepted",
         200,
         R"({"success":false,"biz":[{"switchCode":"open1","switchStatus":false}]})",
         {},
         0,
         "warning: [Login] the login service did not accept the request: the login passes"},
        {"HTTP 500",
         500,
         kClosed,
         {},
         0,
         "warning: [Login] the login service could not be reached: the login passes"},
        {"empty", 200, "", {}, 0, "warning: [Login] the login service answered nothing: the login passes"},
    };
    for (const PassingReply& reply : cases) {
        SCOPED_TRACE(reply.name);
        // Has to come before MakeHub, because it resets the world the hub lives in. It also
        // empties the recorded calls and the log, so the counts below belong to this case alone.
        NextCase();
        // NextCase leaves the service's reply and the SDK's answer as they were, so each case sets
        // them anew.
        replyStatus = reply.status;
        replyBody = reply.body;
        sdk.loginAnswer = reply.loginAnswer;
        MakeHub();
        StartPostInit();
        ASSERT_TRUE(PumpUntil([this] { return !PostInitRunning(); }));
        EXPECT_TRUE(session()->isLoginSuccess);
        EXPECT_FALSE(NoticeShown());
        EXPECT_EQ(Count(sdk.calls, "Login"), reply.channelLogins);
        EXPECT_EQ(Count(sdk.calls, "ShowSplash awaken"), 1) << "the splash follows a passed login";
        EXPECT_TRUE(log.Contains(reply.logged));
    }
}

// A service that takes its time, as on a machine loaded by other work: a reply that comes within the
// login's wait lets the player in, however long the machine takes to deliver it to the test.
TEST_F(LoginTest, ASlowReplyWithinTheLoginsWaitLetsThePlayerIn) {
    // Raised above the reply's delay of one second, since the fixture's 500 ms could end the
    // transfer first.
    engine::Settings::SetInt(engine::Settings::HttpReadTimeoutMs, 5000);
    replyDelayMs = 1000;
    replyBody = kOpen;
    MakeHub();
    StartPostInit();
    ASSERT_TRUE(PumpUntil([this] { return !PostInitRunning(); }));
    EXPECT_TRUE(session()->isLoginSuccess);
    EXPECT_FALSE(NoticeShown());
    // A failed transfer would let the player in too; this line proves that the reply itself was
    // read.
    EXPECT_TRUE(log.Contains("info: [Login] no channel login needed: the login passes"));
}

struct RefusedLogin {
    const char* name;
    const char* body;
    std::vector<std::string> loginAnswer;
    // Seconds of summed frame time from the start of the routine to the notice: the authentication
    // frame, then the login's own wait.
    double noticeAfter;
};

TEST_F(LoginTest, AnUnreadableReplyOrAFailedChannelLoginEndsAtTheNotice) {
    // The first five replies are not JSON or hold a value that does not fit its field: 1e10 and
    // 10000000000 lie above the int maximum of 2147483647, -3e9 below the minimum. They count
    // neither as a pass nor as a failed transfer, so the wait runs out. In the last case the
    // failure takes back the success before it, and the player stays out.
    const RefusedLogin cases[] = {
        {"not JSON", "<html>busy</html>", {}, kFrame + DorvikMgr::kLoginTimeLimit},
        {"a switch that is no record", R"({"success":"yes"})", {}, kFrame + DorvikMgr::kLoginTimeLimit},
        {"a code past an int", R"({"code":1e10,"success":true})", {}, kFrame + DorvikMgr::kLoginTimeLimit},
        {"an action id below an int",
         R"({"actionId":-3e9,"success":true})",
         {},
         kFrame + DorvikMgr::kLoginTimeLimit},
        {"a code of eleven digits",
         R"({"code":10000000000,"success":true})",
         {},
         kFrame + DorvikMgr::kLoginTimeLimit},
        {"closed, the SDK silent", kClosed, {}, kFrame + DorvikMgr::kLoginTimeLimit},
        {"closed, the channel login failed", kClosed, {"OnLoginFailure"}, -1},
        {"closed, a success then a failure", kClosed, {"OnLoginSuccess", "OnLoginFailure"}, -1},
    };
    for (const RefusedLogin& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        NextCase();
        replyBody = refusal.body;
        sdk.loginAnswer = refusal.loginAnswer;
        MakeHub();
        StartPostInit();
        ASSERT_TRUE(PumpUntil([this] { return !PostInitRunning(); }));
        // Game time, not clock time, so a slow machine does not shift the result.
        const double noticeAt = engine::Time::time() - postInitStart;
        EXPECT_TRUE(NoticeShown());
        EXPECT_FALSE(session()->isLoginSuccess);
        EXPECT_EQ(Count(sdk.calls, "ShowSplash awaken"), 0);
        if (refusal.noticeAfter > 0) {
            // The wait can only end on a whole frame, so the slack is a little more than one.
            EXPECT_NEAR(noticeAt, refusal.noticeAfter, kFrame * 1.5);
        } else {
            EXPECT_LT(noticeAt, 1.0) << "the SDK's failure ends the wait";
        }
    }
}

TEST_F(LoginTest, AnUnreachableServiceLetsThePlayerIn) {
    std::string closedRoot;
    {
        // Leaving the block ends this server but keeps its address, at which nothing answers any
        // more.
        LoopbackHttpServer gone;
        gone.Start();
        closedRoot = gone.Url("/");
    }
    engine::Settings::SetString(engine::Settings::PublisherServiceRoot, closedRoot);
    MakeHub();
    StartPostInit();
    ASSERT_TRUE(PumpUntil([this] { return !PostInitRunning(); }));
    EXPECT_TRUE(session()->isLoginSuccess);
    EXPECT_TRUE(log.Contains("warning: [Login] the login service could not be reached: the login passes"));
}

// However short the services' deadline is set, the login's request runs for the login's whole wait:
// a reply slower than that ends at the notice, as any slow reply does.
TEST_F(LoginTest, AReplyThatNeverEndsEndsAtTheNoticeAfterTheLoginsWait) {
    // If this deadline cut the request short, the transfer would count as failed and let the
    // player in, so the notice below also shows that it did not.
    engine::Settings::SetInt(engine::Settings::HttpDeadlineMs, 100);
    trickle = true;
    MakeHub();
    // PumpUntil would not do here: it advances no time while the request is out, and this reply
    // never completes, so the limit would never come. The loop's 600 frames make 10 s of game
    // time.
    StartPostInit();
    // Frames without waiting between them: the 6 s of game time pass long before the request's own
    // 6 s could.
    for (int frame = 0; frame < 600 && PostInitRunning(); ++frame) {
        Frames(1);
    }
    ASSERT_FALSE(PostInitRunning());
    EXPECT_NEAR(engine::Time::time() - postInitStart, kFrame + DorvikMgr::kLoginTimeLimit, kFrame * 1.5);
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(session()->isLoginSuccess);
}

// A reply past the size limit is a failed transfer, which lets the player in; a long reply within it
// is logged by its first few hundred bytes.
TEST_F(LoginTest, AReplyPastTheSizeLimitLetsThePlayerInAndALongOneIsLoggedCut) {
    // The size limit lies between this body and the 5000 characters of the second half. Both
    // replies say success false and both let the player in, so only the log tells the two paths
    // apart.
    replyBody = R"({"success":false,"msg":")" + std::string(70000, 'x') + R"("})";
    MakeHub();
    StartPostInit();
    ASSERT_TRUE(PumpUntil([this] { return !PostInitRunning(); }));
    EXPECT_TRUE(session()->isLoginSuccess);
    EXPECT_TRUE(log.Contains("warning: [Login] the login service could not be reached: the login passes"));

    NextCase();
    replyBody = R"({"success":false,"msg":")" + std::string(5000, 'x') + R"("})";
    MakeHub();
    StartPostInit();
    ASSERT_TRUE(PumpUntil([this] { return !PostInitRunning(); }));
    EXPECT_TRUE(session()->isLoginSuccess);
    const auto logged = std::find_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
        return line.starts_with("info: [Login]login rsp data:{\"success\":false");
    });
    // Stops here if the line is absent, since the checks below dereference the iterator.
    ASSERT_NE(logged, log.lines.end());
    // The body is 5026 bytes long: the line must stay under 400 with its prefix and still end in
    // "... (5026 bytes)".
    EXPECT_LT(logged->size(), 400u);
    EXPECT_TRUE(logged->ends_with("... (" + std::to_string(replyBody.size()) + " bytes)")) << *logged;
}

// The logged reply is the service's text: it stays on its one line, so it cannot pass for the game's
// own lines.
TEST_F(LoginTest, ALoggedReplyCannotWriteLinesOfItsOwn) {
    // Holds a raw line feed and a raw escape character. The text after the first object makes the
    // whole invalid as JSON, but this test looks only at the log.
    replyBody = "{\"success\":true}\n[error] LoadSaveSystem: the document HOME cannot be read\x1b[2J";
    MakeHub();
    StartPostInit();
    ASSERT_TRUE(PumpUntil([this] { return !PostInitRunning(); }));
    // The doubled backslashes expect a visible backslash followed by n or x1b in place of the raw
    // characters.
    EXPECT_TRUE(log.Contains("info: [Login]login rsp data:{\"success\":true}\\n[error] LoadSaveSystem: "
                             "the document HOME cannot be read\\x1b[2J"));
    // Searches the whole log, because another message could repeat the raw text as well.
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find_first_of("\n\x1b"), std::string::npos) << line;
    }
}

TEST_F(LoginTest, WithoutALoginServiceTheLoginPassesInTheFrameOfTheAuthentication) {
    // Replaces the address the fixture set, before the hub is made.
    engine::Settings::SetString(engine::Settings::PublisherServiceRoot, "");
    MakeHub();
    StartPostInit();
    // One frame covers both the SDK's authentication message and the passing of the login.
    Frames(1);
    EXPECT_FALSE(PostInitRunning());
    EXPECT_TRUE(session()->isLoginSuccess);
    EXPECT_EQ(Posts(), 0);
    EXPECT_TRUE(log.Contains("info: [Login] no login service is set: the login passes without the channel"));
}

TEST_F(LoginTest, AnSdkThatNeverAuthenticatesEndsStartUpAtTheNoticeAfterTheTimeLimit) {
    // With no answer scripted, the SDK stays silent when asked to authenticate.
    sdk.authAnswer = {};
    MakeHub();
    StartPostInit();
    // The limit in frames of 1/60 s. The checks fall two frames before it and one after, which
    // leaves room for rounding in the summed frame time.
    const int limitFrames = static_cast<int>(DorvikMgr::kAuthTimeLimit * 60);
    Frames(limitFrames - 2);
    EXPECT_TRUE(PostInitRunning());
    EXPECT_FALSE(NoticeShown());
    Frames(3);
    EXPECT_FALSE(PostInitRunning());
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(session()->isLoginSuccess);
    EXPECT_EQ(Posts(), 0) << "no login without authentication";
}

TEST_F(LoginTest, ARefusedAuthenticationShowsTheNoticeAtTheNextFrameWhileStartUpWaits) {
    sdk.authAnswer = {"OnAuthFailure"};
    MakeHub();
    StartPostInit();
    Frames(1);
    EXPECT_TRUE(NoticeShown());
    // The notice comes from the frame step and not from the routine, which is still waiting for an
    // authentication.
    EXPECT_TRUE(PostInitRunning());
    EXPECT_FALSE(session()->isAuthFailure) << "the frame step handled it once";
}

TEST_F(LoginTest, TheNoticesButtonQuitsTheGame) {
    MakeHub();
    // The notice is hidden when made, and Find does not return it in that state, so it must be
    // shown before its button can be looked up.
    UILoginFailureTips::Show();
    ASSERT_TRUE(NoticeShown());
    engine::GameObject::Find("UILoginFailureTips/Quit")->GetComponent<engine::Button>()->onClick.Invoke();
    // The request is kept by the application, not the scene, so TearDown resets it separately.
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_TRUE(log.Contains("error: quit"));
}

} // namespace
} // namespace Zor
