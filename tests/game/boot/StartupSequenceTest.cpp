/*
 * Drives the start-up sequence frame by frame: consent, network, publisher, login, splash,
 * real-name step, logo and then the first scene. The first fixture uses scripted services, whose
 * recorded calls show how far the sequence came; a test holds a step back by withholding its
 * answer or condition and checks that nothing later has happened. The second fixture runs the
 * desktop services, so the dialog, the log and the quit request are checked instead.
 */
#include "BootFixture.h"

#include "data/archives/PlayerArchive.h"
#include "engine/ui/widgets/Button.h"
#include "framework/startup/LogoController.h"
#include "game/GameConfig.h"
#include "services/desktop/DesktopPublisherSdk.h"
#include "services/sdk/DorvikLogin.h"
#include "services/sdk/DorvikMgr.h"

#include "engine/input/InputSystem.h"

namespace Zor {
namespace {

using Calls = std::vector<std::string>;

// The start-up sequence driven by scripted platform services; frames are those of the engine.
class StartupSequenceTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        services = BootScripted();
        ASSERT_NE(services, nullptr);
    }

    ScriptedServices* services = nullptr;
};

TEST_F(StartupSequenceTest, WithConsentAndNetworkThePublisherStepStartsAtOnceAndTheLogoFollows) {
    // With no scripted answer the sequence halts after PostInit, which lets the first frame be
    // checked alone. Send() below then gives the answer by hand.
    services->sdk.authAnswer = {};
    Frames(1);
    EXPECT_EQ(services->calls, Calls{"PostInit"}) << "in the first frame";
    ScriptedPublisherSdk::Send("OnAuthSuccess");
    Frames(3);
    EXPECT_FALSE(Exists("UIPrivacy"));
    EXPECT_EQ(services->calls, (Calls{"PostInit", "ShowSplash awaken", "RealNameAuth"}))
        << "the login passed without a login service, and its splash came before the real-name step";
    // 32 hex digits and 4 hyphens make the 36 characters.
    EXPECT_EQ(services->lastUserId.size(), 36u) << "a fresh GUID in its standard text form";
    EXPECT_TRUE(Exists("Logo"));
    EXPECT_TRUE(main->isGameSplashing);
}

TEST_F(StartupSequenceTest, StartUpWaitsForTheConsentThenGoesOn) {
    // Withdrawn after the boot but before the first frame, so the sequence meets the missing
    // consent when it starts to run.
    services->SetConsent(false);
    Frames(10);
    EXPECT_TRUE(Exists("UIPrivacy"));
    EXPECT_EQ(services->calls, Calls{});
    services->SetConsent(true);
    Frames(2);
    // Only the first call is compared, because the answered publisher step may let later calls
    // follow within these frames.
    EXPECT_EQ(services->calls.front(), "PostInit");
}

TEST_F(StartupSequenceTest, WithoutNetworkTheNoticeStaysUntilItComesBack) {
    // Set before any frame runs, so not even PostInit may be called while the notice is up.
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    Frames(30);
    EXPECT_TRUE(Exists("NetworkError"));
    EXPECT_EQ(services->calls, Calls{});
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // One frame is enough both to remove the notice and to reach the publisher step.
    Frames(1);
    EXPECT_FALSE(Exists("NetworkError"));
    EXPECT_EQ(services->calls.front(), "PostInit");
}

TEST_F(StartupSequenceTest, ARefusedAuthenticationShowsTheNoticeAndEndsStartUpAtTheTimeLimit) {
    // The publisher answers with a failure, unlike the empty answer elsewhere, which leaves the
    // step open.
    services->sdk.authAnswer = {"OnAuthFailure"};
    Frames(20);
    EXPECT_EQ(services->calls, Calls{"PostInit"}) << "start-up waits for the publisher";
    EXPECT_NE(engine::GameObject::Find("UILoginFailureTips"), nullptr) << "the notice with its quit button";
    // 660 frames are 11 s and, with the 20 before, carry the sequence past its time limit. The
    // unchanged call list then shows that running out of time does not count as a pass.
    Frames(60 * 11);
    EXPECT_EQ(services->calls, Calls{"PostInit"}) << "no login after a refused authentication";
    EXPECT_FALSE(Exists("Logo"));
    EXPECT_EQ(main->curGameConfig, nullptr) << "no game was loaded";
}

TEST_F(StartupSequenceTest, TheLogoWaitsUntilTheRealNameStepLetsThePlayerIn) {
    // The step is still requested, so its call is in the list, but it does not let the player in
    // and the logo must not appear.
    services->passRealName = false;
    Frames(10);
    EXPECT_EQ(services->calls, (Calls{"PostInit", "ShowSplash awaken", "RealNameAuth"}));
    EXPECT_FALSE(Exists("Logo"));
}

// Frames until the logo has ended and the first scene has loaded, at most 20 s of them.
GameType FirstGame(Main& main) {
    // Stops as soon as loadingScene falls, so a quick start does not cost all 1200 frames.
    for (int i = 0; i < 1200 && main.loadingScene; ++i) {
        engine::Runtime::Get().Frame(BootFixture::kFrame);
    }
    // Null stands for a timeout, so the caller's comparison fails instead of reading the type of a
    // game that is still loading.
    return main.loadingScene ? GameType::Null : Main::CurGameType();
}

TEST_F(StartupSequenceTest, AfterTheLogoAFreshPlayerLoadsTheFirstBattleAndLaterPlayersTheHomeIsland) {
    // The fresh archive decides the first branch, so a different starting step would make the
    // battle expectation meaningless.
    ASSERT_EQ(PlayerArchive::guideStep(), "firstBattle");
    EXPECT_EQ(FirstGame(*main), GameType::NormalFight);
    EXPECT_FALSE(main->isGameSplashing);
    ASSERT_NE(main->curGameConfig, nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), main->curGameConfig->targetSceneName);

    PlayerArchive::FinishGuide("");
    ASSERT_NE(PlayerArchive::guideStep(), "firstBattle");
    // The second launch gets a new world, but the guide step finished above still holds, which
    // sends the player home. The services pointer belongs to the old boot and is taken anew.
    ResetWorld();
    services = BootScripted();
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(FirstGame(*main), GameType::Home);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Home");
}

// The shipped desktop services: the player's own consent in the dialog, then every step passes.
class DesktopStartupTest : public BootFixture {
protected:
    // Installing in the constructor and removing in the destructor puts the desktop services in
    // place before SetUp and keeps them until after TearDown.
    DesktopStartupTest() { DesktopPublisherSdk::Install(); }
    ~DesktopStartupTest() override { DesktopPublisherSdk::Uninstall(); }
};

TEST_F(DesktopStartupTest, AgreeingInTheDialogStoresTheConsentAndShowsTheLogo) {
    main = BuildLaunch();
    ASSERT_NE(main, nullptr);
    // Asking is off by default in this fixture, as the next test asserts. It has to be turned on
    // before the first frame, while the consent step has not yet run.
    SDKMgr::instance->askConsent = true;
    EXPECT_TRUE(SDKMgr::instance->firstEnter) << "no consent stored on a first launch";
    Frames(5);
    // The search needs the instance's full name, including the suffix given to a copy made from a
    // prefab.
    engine::GameObject* dialog = engine::GameObject::Find("UIPrivacy(Clone)");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Exists("Logo"));
    // Invokes the button's click event directly, so the test needs neither a pointer nor a window.
    dialog->transform()->Find("Bg/Agree")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(5);
    EXPECT_TRUE(PlayerArchive::privacy());
    EXPECT_TRUE(Exists("Logo"));
}

TEST_F(DesktopStartupTest, WithoutAWindowNobodyIsAskedAndStartUpGoesOn) {
    main = BuildLaunch();
    ASSERT_NE(main, nullptr);
    // The precondition of the whole test: if asking were on, the dialog would hold start-up back.
    ASSERT_FALSE(SDKMgr::instance->askConsent);
    Frames(5);
    EXPECT_FALSE(Exists("UIPrivacy"));
    EXPECT_TRUE(Exists("Logo"));
    EXPECT_FALSE(PlayerArchive::privacy()) << "nothing is stored on the player's behalf";
}

TEST_F(DesktopStartupTest, TheStandInLetsThePlayerInItsSplashEndsAtTheResumeAndEscapeQuits) {
    main = BuildLaunch();
    ASSERT_NE(main, nullptr);
    DorvikMgr* dorvik = SDKMgr::instance->dorvikMgr.get();
    ASSERT_NE(dorvik, nullptr);
    ASSERT_NE(dorvik->Bridge, nullptr) << "the start scene turns the bridge on";
    Frames(5);
    ASSERT_NE(dorvik->LoginSession, nullptr);
    EXPECT_TRUE(dorvik->LoginSession->isLoginSuccess);
    // The desktop splash leaves a log line. Together with the cleared flag below it shows that a
    // splash was played and ended, not skipped.
    EXPECT_TRUE(log.Contains("info: [ads] splash video:"));
    EXPECT_FALSE(dorvik->IsShowingSplash) << "the resume after the splash ended it";
    EXPECT_TRUE(Exists("Logo"));
    // Checked before the key is injected, so the quit request at the end can only come from
    // Escape.
    EXPECT_FALSE(engine::Application::isQuitRequested());
    engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

} // namespace
} // namespace Zor
