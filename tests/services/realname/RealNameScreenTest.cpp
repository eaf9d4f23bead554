/*
 * Tests the verification screen by calling its handlers directly, so no reply from the service is
 * needed to bring up a panel or dialog. The later tests cover the decisions made from settings:
 * whether the hub starts the verification or passes the player at once, and what the client warns
 * about when it is initialised. Tests that use the screen call Init first, since its parts are
 * looked up afterwards.
 */
#include "RealNameFixture.h"

#include "services/sdk/SDKMgr.h"

namespace Zor {
namespace {

using RealNameScreenTest = RealNameTest;

TEST_F(RealNameScreenTest, TheBuiltInScreenHasEveryPartAndReadsInBothLanguages) {
    const char* texts[] = {"RealNameCheckPanel/Title",
                           "RealNameCheckPanel/Tips",
                           "RealNameCheckPanel/input/InputName/Placeholder",
                           "RealNameCheckPanel/input/InputCard/Placeholder",
                           "RealNameCheckPanel/Btn_define/Text",
                           "childTipPanel/Panel/Title",
                           "childTipPanel/Panel/Tips",
                           "childTipPanel/Btn_quitGame/Text"};
    // Filled in the Chinese round and read in the English one, so Chinese has to come first in the
    // loop.
    std::map<std::string, std::string> chinese;
    for (ELanguageType language : {ELanguageType::Ch, ELanguageType::En}) {
        SCOPED_TRACE(static_cast<int>(language));
        NewLaunch();
        log.lines.clear();
        LanguageHelper::SetLaunguage(language);
        AntiAddictionUIMgr* screen = AntiAddictionUIMgr::GetInstance();
        screen->Init();
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_TRUE(screen->RealNameCheckPanel && screen->childTipPanel && screen->Dialog &&
                    screen->dialogtext && screen->loading && screen->InputName && screen->InputCard &&
                    screen->Btn_define && screen->quitButton);
        EXPECT_FALSE(Shown("RealNameCheckPanel"));
        EXPECT_FALSE(Shown("childTipPanel"));
        EXPECT_FALSE(Shown("Dialog"));
        for (const char* path : texts) {
            engine::GameObject* part = Part(path);
            ASSERT_TRUE(part) << path;
            const std::string& text = part->GetComponent<engine::Text>()->text();
            // A text still beginning with the key prefix means that the lookup found no
            // translation and the key itself is on screen.
            EXPECT_FALSE(text.empty() || text.starts_with("UlxAddictionUI_")) << path << " shows " << text;
            if (language == ELanguageType::Ch) {
                chinese[path] = text;
            } else {
                EXPECT_NE(text, chinese[path]) << path << " is not translated";
            }
        }
    }
}

TEST_F(RealNameScreenTest, TheSpinnerTurnsWhileTheFirstCheckRuns) {
    AntiAddictionUIMgr::GetInstance()->Init();
    engine::Transform* spinner = Part("laoding")->transform();
    Frames(15);
    const float quarter = glm::degrees(glm::eulerAngles(spinner->localRotation()).z);
    // Fifteen frames are a quarter of a second, half the time of a half turn, hence 90 degrees in
    // either direction. One frame turns the spinner by 6 degrees, so the tolerance of 5 does not
    // forgive even one missing frame.
    EXPECT_NEAR(std::abs(quarter), 90, 5) << "a half turn takes half a second";
}

TEST_F(RealNameScreenTest, TheEnteredTextsReachTheHandlerWithTheLaunchsUserId) {
    AntiAddictionSDK::Instance()->userid = "launch-user";
    AntiAddictionUIMgr* screen = AntiAddictionUIMgr::GetInstance();
    screen->Init();
    screen->StartReName();
    std::vector<std::string> sent;
    // Replacing the handler keeps the texts in the test instead of sending them. It runs within
    // Submit, which is why the result is checked without pumping frames.
    screen->SendUserInfo = [&sent](const std::string& name, const std::string& card,
                                   const std::string& user) {
        sent = {name, card, user};
    };
    Submit("陈一", "11010119800101001X");
    EXPECT_EQ(sent, (std::vector<std::string>{"陈一", "11010119800101001X", "launch-user"}));
}

TEST_F(RealNameScreenTest, ADialogIsNotReplacedWhileItShows) {
    AntiAddictionUIMgr* screen = AntiAddictionUIMgr::GetInstance();
    screen->Init();
    screen->OnRealNameParamFail("first");
    screen->OnRealNameParamFail("second");
    EXPECT_EQ(DialogText(), "first");
    // Three frames short of the full time the dialog must still show; the five that follow end two
    // frames past it.
    Frames(static_cast<int>(AntiAddictionUIMgr::kDialogSeconds * 60) - 3);
    EXPECT_TRUE(Shown("Dialog"));
    Frames(5);
    EXPECT_FALSE(Shown("Dialog"));
    screen->OnRealNameParamFail("third");
    EXPECT_EQ(DialogText(), "third");
}

struct HubCase {
    const char* name;
    const char* root;
    // The hub hands the step to the verification client.
    bool verifies;
};

TEST_F(RealNameScreenTest, TheHubVerifiesOnlyWithAServiceSet) {
    // Kept in a local because the table row stores only the c_str() pointer, which must stay valid
    // through the loop.
    const std::string served = service.Root();
    for (const HubCase& hub : {HubCase{"unset", "", false}, HubCase{"set", served.c_str(), true}}) {
        SCOPED_TRACE(hub.name);
        NewLaunch();
        log.lines.clear();
        engine::Settings::SetString(engine::Settings::RealNameServiceRoot, hub.root);
        SDKMgr* services = engine::GameObject::Create("Main")->AddComponent<SDKMgr>();
        services->Init();
        services->RealNameAuth("a-user", [this] { ++passes; });
        EXPECT_EQ(static_cast<bool>(services->realNameStep), hub.verifies);
        // With no service set, the callback runs inside RealNameAuth itself. With one set, nothing
        // has passed yet because the first check still waits for its reply.
        EXPECT_EQ(passes, hub.verifies ? 0 : 1);
        EXPECT_EQ(Screen() != nullptr, hub.verifies);
        EXPECT_EQ(log.Contains("info: [RealName] no real-name verification service is set"), !hub.verifies);
    }
}

// The warnings name the setting at fault but must not repeat the secret, so the log is also
// searched for the value.
TEST_F(RealNameScreenTest, AMissingSecretOrGameIdIsAWarningWithoutTheValue) {
    engine::Settings::SetString(engine::Settings::RealNameGameId, "");
    engine::Settings::SetString(engine::Settings::RealNameGameSecret, "NOT-A-KEY");
    AntiAddictionSDK::Instance()->Init();
    EXPECT_TRUE(log.Contains("warning: [RealName] no game id is set"));
    EXPECT_TRUE(
        log.Contains("warning: [RealName] the game secret set for the verification service is not 32"));
    EXPECT_FALSE(log.Contains("NOT-A-KEY"));
}

} // namespace
} // namespace Zor
