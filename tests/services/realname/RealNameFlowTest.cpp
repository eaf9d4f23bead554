/*
 * Runs the start-up identity step end to end against the fixture's fake verification service: a
 * test says whom the service knows, starts the step, pumps frames until a panel shows or the pass
 * count rises, then checks the screen, the stored values and the bodies posted. The first check
 * posts the cached pair or an empty one, and its outcome leads to a pass, the minor's notice or
 * the input panel. NewLaunch separates launches within a test: it zeroes the pass count, while
 * preferences, the protected store and the service's recorded requests carry over. A reply set in
 * authReply or statusReply overrides the service's own answer until it is cleared, so it must be
 * set before the request it is meant for.
 */
#include "RealNameFixture.h"

namespace Zor {
namespace {

constexpr const char* kAdultName = "王小明";
constexpr const char* kAdultCard = "110101199003071234";
constexpr const char* kMinorName = "李小红";
constexpr const char* kMinorCard = "11010120100307123X";
constexpr const char* kWrongData = "身份证信息错误！";
constexpr const char* kBusy = "实名认证服务繁忙,请稍后重试";
constexpr const char* kNetwork = "网络连接失败！如果多次失败请重启游戏尝试！";
// The code is written as a JSON string here, while other replies below give it as a number; the
// step accepts both forms.
constexpr const char* kBusyReply = R"({"code":"112008","msg":"busy"})";

using RealNameFlowTest = RealNameTest;

TEST_F(RealNameFlowTest, AnAdultIsStoredAndNeverAskedAgain) {
    service.Know(kAdultName, kAdultCard, 30);
    StartStep();
    EXPECT_TRUE(Shown("laoding")) << "the spinner turns while the first check runs";
    ASSERT_TRUE(PumpUntil([] { return Shown("RealNameCheckPanel"); }));
    EXPECT_FALSE(Shown("laoding"));
    EXPECT_EQ(passes, 0);
    // The body is compared as raw text, so the key order and the lack of spaces are pinned along
    // with the values. The user id goes out with a "1" appended.
    EXPECT_EQ(service.AuthBodies().front(), std::string(R"({"game_id":"vurovir-test","game_secret":")") +
                                                kSecret + R"(","idname":"","idcard":"","user_id":")" +
                                                userId + "1\"}")
        << "the first check of a new device posts an empty pair";
    EXPECT_EQ(service.contentType, "application/json;charset=utf-8");

    Submit(kAdultName, kAdultCard);
    ASSERT_TRUE(PumpUntil([this] { return passes > 0; }));
    EXPECT_EQ(service.AuthBodies().back(),
              std::string(R"({"game_id":"vurovir-test","game_secret":")") + kSecret +
                  R"(","idname":"王小明","idcard":"110101199003071234","user_id":")" + userId + "1\"}");
    // Comparing the whole vector also proves that there was just one status request: the rejected
    // empty pair never led to a question about the age. The request carries the user id but
    // neither name nor card.
    EXPECT_EQ(service.StatusBodies(),
              std::vector<std::string>{std::string(R"({"game_id":"vurovir-test","game_secret":")") + kSecret +
                                       R"(","user_id":")" + userId + "1\"}"});
    Frames(1);
    EXPECT_FALSE(engine::GameObject::Find("UlxAddictionUI(Clone)"))
        << "the screen closes once the player passes";
    EXPECT_FALSE(engine::GameObject::Find(AntiAddictionUIMgr::kObjectName));
    EXPECT_EQ(engine::Preferences::GetInt("isaAdult"), 1);
    // Ten seconds at 60 frames a second, the rate the timed waits in these tests count with, so
    // that a late second pass would show in the count.
    Frames(600);
    EXPECT_EQ(passes, 1) << "start-up goes on once";

    NewLaunch();
    StartStep();
    EXPECT_EQ(passes, 1) << "a verified adult passes within the call";
    EXPECT_FALSE(Screen());
    EXPECT_FALSE(engine::GameObject::Find("UlxAddictionUI(Clone)"));
    Frames(30);
    // The recorded requests add up over both launches: the empty first check and the submission
    // make two, and the accepted submission made one status request. Unchanged totals mean the
    // second launch sent nothing.
    EXPECT_EQ(service.AuthBodies().size(), 2u) << "and no request goes out";
    EXPECT_EQ(service.StatusBodies().size(), 1u);
}

TEST_F(RealNameFlowTest, AMinorsCachedPairShowsTheNoticeAtEveryLaunch) {
    service.Know(kMinorName, kMinorCard, 15);
    StartStep();
    ASSERT_TRUE(PumpUntil([] { return Shown("RealNameCheckPanel"); }));
    Submit(kMinorName, kMinorCard);
    ASSERT_TRUE(PumpUntil([] { return Shown("childTipPanel"); }));
    EXPECT_FALSE(Shown("RealNameCheckPanel"));
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(engine::ProtectedStore::GetString("idName"), kMinorName) << "the accepted pair is cached";
    EXPECT_EQ(engine::ProtectedStore::GetString("idcard"), kMinorCard);
    // HasKey is asked instead of GetInt, as a missing key and a stored 0 would read alike. Without
    // this mark a minor cannot take the adult's shortcut, so the next launch checks the cached
    // pair again.
    EXPECT_FALSE(engine::Preferences::HasKey("isaAdult"));

    for (int launch = 2; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        NewLaunch();
        StartStep();
        ASSERT_TRUE(PumpUntil([] { return Shown("childTipPanel"); }));
        EXPECT_FALSE(Shown("RealNameCheckPanel")) << "the notice comes without any input";
        EXPECT_EQ(passes, 0);
        // Nothing is submitted after the relaunch, so the last recorded body is that launch's
        // first check, now filled from the protected store.
        const nlohmann::json firstCheck = nlohmann::json::parse(service.AuthBodies().back());
        EXPECT_EQ(firstCheck["idname"], kMinorName);
        EXPECT_EQ(firstCheck["idcard"], kMinorCard);
    }
    Press("childTipPanel/Btn_quitGame");
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

// One row of the age table: the age the service tells, and whether start-up goes on with it.
struct AgeCase {
    int age;
    bool passes;
};

TEST_F(RealNameFlowTest, EighteenIsTheFirstAgeThatPasses) {
    for (const AgeCase& check :
         {AgeCase{17, false}, AgeCase{18, true}, AgeCase{0, false}, AgeCase{61, true}}) {
        SCOPED_TRACE(check.age);
        // Both stores are emptied for each row. Otherwise the mark left by the row with age 18
        // would let the next row pass at once, and a cached pair would replace the empty first
        // check that opens the input panel.
        engine::Preferences::DeleteAll();
        engine::ProtectedStore::DeleteAll();
        NewLaunch();
        // Adding 10 keeps the ending at two digits for the ages used, so each row has its own card
        // of the same length: age 0 ends in 10, age 17 in 27 and age 61 in 71.
        const std::string card = "1101011990030700" + std::to_string(10 + check.age);
        service.Know(kAdultName, card, check.age);
        StartStep();
        ASSERT_TRUE(PumpUntil([] { return Shown("RealNameCheckPanel"); }));
        Submit(kAdultName, card);
        // Waiting for either outcome lets a wrong one fail at the precise checks below instead of
        // as a timeout.
        ASSERT_TRUE(PumpUntil([this] { return passes > 0 || Shown("childTipPanel"); }));
        EXPECT_EQ(passes, check.passes ? 1 : 0);
        EXPECT_EQ(engine::Preferences::GetInt("isaAdult"), check.passes ? 1 : 0);
    }
}

// One forced outcome of the first check. An empty auth or status leaves that request to the
// service's own answer.
struct FirstCheckReply {
    const char* name;
    std::optional<FakeVerificationService::Reply> auth;
    std::optional<FakeVerificationService::Reply> status;
    // The dialog's text over the input panel; empty when no dialog shows.
    const char* dialog;
    // A line the outcome is logged with.
    const char* logged;
};

// No pair is registered with Know, so the service rejects the empty pair by itself in the row
// without a forced reply. In the rows with a status reply the verification succeeds and only the
// age is unusable, which must not count as a pass.
TEST_F(RealNameFlowTest, EveryFirstCheckButAPassOrAMinorOpensTheInputPanel) {
    // The oversized age is 4294967296 + 18, so cutting it to 32 bits would give 18 and let the
    // player through. The 70000 leading spaces are legal JSON whitespace, which leaves the length
    // as the only reason to refuse that reply.
    const FirstCheckReply cases[] = {
        {"rejected pair", std::nullopt, std::nullopt, "", "info: [RealName] real name json: code 100003"},
        {"busy", FakeVerificationService::Reply{200, kBusyReply}, std::nullopt, kBusy,
         "info: [RealName] real name json: code 112008"},
        {"HTTP 500", FakeVerificationService::Reply{500, "{}"}, std::nullopt, "",
         "error: 请求失败：网络连接失败！"},
        {"empty body", FakeVerificationService::Reply{200, ""}, std::nullopt, "", "error: 系统错误："},
        {"not JSON", FakeVerificationService::Reply{200, "<html>gateway</html>"}, std::nullopt, "",
         "error: [RealName] the verification reply is no record with an integer code"},
        {"code not an integer", FakeVerificationService::Reply{200, R"({"code":"0x"})"}, std::nullopt, "",
         "error: [RealName] the verification reply is no record with an integer code"},
        {"status without obj", FakeVerificationService::Reply{200, R"({"code":"0","msg":"ok"})"},
         FakeVerificationService::Reply{200, R"({"code":"0","msg":"ok"})"}, "",
         "error: [RealName] the status reply is no record with an \"obj\" holding the age"},
        {"status with a null obj", FakeVerificationService::Reply{200, R"({"code":0})"},
         FakeVerificationService::Reply{200, R"({"code":"0","obj":null})"}, "",
         "error: [RealName] the status reply is no record"},
        {"an age past an int, as 18 once wrapped", FakeVerificationService::Reply{200, R"({"code":0})"},
         FakeVerificationService::Reply{200, R"({"code":"0","obj":{"age":4294967314,"authed":true}})"}, "",
         "error: [RealName] the status reply is no record"},
        {"a reply that never ends", FakeVerificationService::Reply{200, "", true}, std::nullopt, "",
         "error: 请求失败：网络连接失败！"},
        {"a reply past the size limit",
         FakeVerificationService::Reply{200, std::string(70000, ' ') + R"({"code":0})"}, std::nullopt, "",
         "error: 请求失败：网络连接失败！"},
    };
    for (const FirstCheckReply& reply : cases) {
        SCOPED_TRACE(reply.name);
        NewLaunch();
        // Cleared for each row, because a line logged by an earlier row could otherwise satisfy
        // the check at the end of the loop.
        log.lines.clear();
        // Assigning an empty optional also removes the previous row's override. Both must be in
        // place before StartStep, which begins the first check.
        service.authReply = reply.auth;
        service.statusReply = reply.status;
        StartStep();
        ASSERT_TRUE(PumpUntil([] { return Shown("RealNameCheckPanel"); }));
        EXPECT_FALSE(Shown("laoding"));
        EXPECT_FALSE(Shown("childTipPanel"));
        // The busy reply is the one row that expects a dialog. Network and format errors of the
        // first check are only logged, since the player has not confirmed anything yet.
        EXPECT_EQ(Shown("Dialog"), *reply.dialog != '\0');
        if (*reply.dialog) {
            EXPECT_EQ(DialogText(), reply.dialog);
        }
        EXPECT_EQ(passes, 0);
        EXPECT_TRUE(log.Contains(reply.logged));
    }
}

TEST_F(RealNameFlowTest, AnUnreachableServiceOpensTheInputPanelAndEachConfirmSaysTheNetworkFailed) {
    {
        // The server is started only to obtain a well-formed root address, and its lifetime ends
        // with this block, before the step sends its first request.
        LoopbackHttpServer gone;
        gone.Start();
        engine::Settings::SetString(engine::Settings::RealNameServiceRoot, gone.Url(""));
    }
    StartStep();
    ASSERT_TRUE(PumpUntil([] { return Shown("RealNameCheckPanel"); }));
    // The same failure is silent in the first check but gets a message after a confirm, as the
    // next steps show.
    EXPECT_FALSE(Shown("Dialog"));
    Submit(kAdultName, kAdultCard);
    ASSERT_TRUE(PumpUntil([] { return Shown("Dialog"); }));
    EXPECT_EQ(DialogText(), kNetwork);
    EXPECT_TRUE(Shown("RealNameCheckPanel")) << "the panel stays for another try";
    EXPECT_EQ(passes, 0);
}

struct SubmissionReply {
    const char* name;
    FakeVerificationService::Reply auth;
    const char* dialog;
};

TEST_F(RealNameFlowTest, AFailedSubmissionShowsItsMessageAndKeepsThePanelOpen) {
    const SubmissionReply cases[] = {
        {"wrong data", {200, R"({"code":"100003","msg":"no"})"}, kWrongData},
        {"HTTP 404", {404, "not here"}, kNetwork},
        {"empty body", {200, ""}, "实名认证服务无应答，请稍后重试"},
    };
    for (const SubmissionReply& reply : cases) {
        SCOPED_TRACE(reply.name);
        NewLaunch();
        // The first check must get the service's own rejection, which opens the panel without a
        // dialog. A dialog left from that check would keep the submission's message from showing.
        service.authReply.reset();
        StartStep();
        ASSERT_TRUE(PumpUntil([] { return Shown("RealNameCheckPanel"); }));
        // Set only once the panel is open, so that the submission and not the first check receives
        // it.
        service.authReply = reply.auth;
        Submit(kAdultName, kAdultCard);
        ASSERT_TRUE(PumpUntil([] { return Shown("Dialog"); }));
        EXPECT_EQ(DialogText(), reply.dialog);
        EXPECT_TRUE(Shown("RealNameCheckPanel"));
        // The dialog's full time in frames, plus two so that the check does not fall on the very
        // frame where it hides.
        Frames(static_cast<int>(AntiAddictionUIMgr::kDialogSeconds * 60) + 2);
        EXPECT_FALSE(Shown("Dialog")) << "the dialog hides after its moment";
        EXPECT_EQ(passes, 0);
    }
}

TEST_F(RealNameFlowTest, ABusyServiceRefusesSubmissionsForThreeSecondsWithoutARequest) {
    service.Know(kAdultName, kAdultCard, 25);
    service.authReply = FakeVerificationService::Reply{200, kBusyReply};
    StartStep();
    ASSERT_TRUE(PumpUntil([] { return Shown("RealNameCheckPanel") && Shown("Dialog"); }));
    EXPECT_EQ(DialogText(), kBusy);
    // From here the service would accept the pair, so a further busy message can only come from
    // the wait kept on the client's side.
    service.authReply.reset();
    // The busy dialog is still up: a message meanwhile is dropped, not stacked.
    Submit(kAdultName, kAdultCard);
    EXPECT_EQ(DialogText(), kBusy);
    // Outlasts the dialog but not the wait for a new request, so the next confirm reaches the
    // refusal with no message in its way.
    Frames(static_cast<int>(AntiAddictionUIMgr::kDialogSeconds * 60) + 2);
    ASSERT_FALSE(Shown("Dialog"));
    Submit(kAdultName, kAdultCard);
    EXPECT_TRUE(Shown("Dialog")) << "a confirm within the wait shows the busy message again";
    EXPECT_EQ(DialogText(), kBusy);
    EXPECT_EQ(service.AuthBodies().size(), 1u) << "and sends nothing";

    // A full wait counted from here covers whatever was left of the one the busy reply began, and
    // gives the second dialog time to hide.
    Frames(AntiAddictionSDK::Instance()->ReConnetime * 60);
    Submit(kAdultName, kAdultCard);
    ASSERT_TRUE(PumpUntil([this] { return passes > 0; }));
    EXPECT_EQ(service.AuthBodies().size(), 2u);
}

TEST_F(RealNameFlowTest, ConfirmingTwiceWhileTheRequestRunsSendsOneRequestAndPassesOnce) {
    service.Know(kAdultName, kAdultCard, 40);
    StartStep();
    ASSERT_TRUE(PumpUntil([] { return Shown("RealNameCheckPanel"); }));
    Submit(kAdultName, kAdultCard);
    // No frame runs between the submission and this press, so the first request is still open when
    // the second confirm arrives.
    Press("RealNameCheckPanel/Btn_define");
    ASSERT_TRUE(PumpUntil([this] { return passes > 0; }));
    // Another second of frames gives a duplicate reply or pass the chance to appear before the
    // counts are checked.
    Frames(60);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(service.AuthBodies().size(), 2u) << "the first check and one submission";
}

TEST_F(RealNameFlowTest, ANameThatIsNotUtf8IsSentWithReplacementCharacters) {
    StartStep();
    ASSERT_TRUE(PumpUntil([] { return Shown("RealNameCheckPanel"); }));
    // The first two bytes begin a three-byte character, and 0xFF can never occur in UTF-8, so the
    // sequence stays broken.
    Submit("\xe7\x8e\xff", kAdultCard);
    ASSERT_TRUE(PumpUntil([] { return Shown("Dialog"); }));
    EXPECT_EQ(DialogText(), kWrongData);
    // The parser refuses strings with invalid UTF-8, so parsing the body already shows that no raw
    // broken byte was sent.
    const nlohmann::json sent = nlohmann::json::parse(service.AuthBodies().back());
    EXPECT_NE(sent["idname"].get<std::string>().find("\xef\xbf\xbd"), std::string::npos)
        << "broken bytes become U+FFFD";
}

} // namespace
} // namespace Zor
