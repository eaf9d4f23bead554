/*
 * Checks which parts of a started game one engine frame reaches, and in what order. The recorders
 * append to one shared journal; the fixture plugs them into a booted main object, and Frame() sets
 * the phase flags, empties the journal, runs one frame and hands back what was written. Comparing
 * whole journals catches a missing, extra or misplaced step alike. The last two tests follow the
 * back key and application resumes into the call list of the scripted publisher services instead.
 */
#include "BootFixture.h"

#include "data/archives/WeaponArchives.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/screens/UIMgr.h"
#include "game/rules/GameRuleMng.h"
#include "game/spawning/GameResMng.h"
#include "services/sdk/DorvikMgr.h"

#include "engine/input/InputSystem.h"

#include <algorithm>

namespace Zor {
namespace {

using Journal = std::vector<std::string>;

// The journal pointer starts as null and the steps use it unchecked, so it has to be set between
// AddComponent and the first frame, as SetUp does.
class RecordingRules : public GameRuleMng {
public:
    void OnUpdate() override { journal->push_back("rules frame"); }
    void OnFixedUpdate() override { journal->push_back("rules physics"); }
    Journal* journal = nullptr;
};

class RecordingSpawning : public GameResMng {
public:
    void OnUpdate() override { journal->push_back("spawning frame"); }
    void OnFixedUpdate() override { journal->push_back("spawning physics"); }
    Journal* journal = nullptr;
};

// Its lines tell whether the main object itself steps the user's character, which happens only
// while the scene initialises.
class RecordingRole : public Role {
public:
    void OnUpdate() override { journal->push_back("self frame"); }
    void OnFixedUpdate() override { journal->push_back("self physics"); }
    Journal* journal = nullptr;
};

// Takes its journal in the constructor because the handler passes to the UI manager as a
// unique_ptr and the fixture keeps no pointer to it.
class RecordingScreen : public Framework::IUIHandler {
public:
    explicit RecordingScreen(Journal* journal) : journal_(journal) {}
    void OnUpdate(float) override { journal_->push_back("screens frame"); }
    void OnLateUpdate(float) override { journal_->push_back("screens late"); }

private:
    Journal* journal_;
};

// The started game of a booted main object: a round's rule and spawning managers, an open screen and
// the user's character, each writing its steps into one journal; one frame of the engine is one frame
// step, one physics step and one late step.
class DispatchTest : public BootFixture {
protected:
    static constexpr int32_t kScreen = 4242;
    // The weapon whose unlock wait the frame step counts down.
    static constexpr const char* kUnlocking = "Hammer";

    void SetUp() override {
        BootFixture::SetUp();
        // With the physics step as long as a frame, each frame holds one physics step. A shorter
        // one would repeat the physics lines and break the exact journals.
        engine::Time::SetFixedDeltaTime(kFrame);
        services = BootScripted();
        ASSERT_NE(services, nullptr);
        // The start-up sequence waits at the publisher step, so the game is this test's own.
        services->sdk.authAnswer = {};
        engine::GameObject* sceneCfg = engine::GameObject::Create("SceneCfg");
        auto* rules = sceneCfg->AddComponent<RecordingRules>();
        auto* spawning = sceneCfg->AddComponent<RecordingSpawning>();
        // Both managers share the fixture's journal; separate ones would lose the order between
        // them.
        rules->journal = spawning->journal = &journal;
        main->gameRuleMng = rules;
        main->gameResMng = spawning;
        Framework::UIController::TemplateLoader loader;
        // Any path yields a bare object, so the screen opens without shipped content.
        loader.load = [](const std::string&) { return engine::GameObject::Create("Screen"); };
        main->uiMgr = std::make_unique<Framework::UIMgr>(loader);
        main->uiMgr->RegisterUI(kScreen, 1, 0, "Screen", std::make_unique<RecordingScreen>(&journal));
        // The id must be registered before it is opened, since the handler is found through it.
        main->uiMgr->OpenUISync(kScreen);
        self = engine::GameObject::Create("Self")->AddComponent<RecordingRole>();
        self->journal = &journal;
        main->selfBattlePlayer = std::make_unique<Player>(0, true);
        main->selfBattlePlayer->curRole = self;
        WeaponArchives::UnlockWeapon(kUnlocking);
        // A first frame runs with all the recorders in place, and its lines are dropped so that a
        // test starts with an empty journal.
        Frames(1);
        journal.clear();
    }
    // One frame with the flags of a game's phase.
    Journal Frame(bool loadingScene, bool initScene) {
        // The flags stay set after the call, so each call passes both. The journal is returned by
        // value, and a later frame cannot alter a result already taken.
        main->loadingScene = loadingScene;
        main->initScene = initScene;
        journal.clear();
        Frames(1);
        return journal;
    }

    Journal journal;
    ScriptedServices* services = nullptr;
    RecordingRole* self = nullptr;
};

TEST_F(DispatchTest, AStartedGameStepsRulesThenSpawningThenScreens) {
    // Physics comes before the frame step, and the late step last. No "self" line appears, because
    // with both flags off the main object leaves the character alone.
    EXPECT_EQ(Frame(false, false), (Journal{"rules physics", "spawning physics", "rules frame",
                                            "spawning frame", "screens frame", "screens late"}));
}

TEST_F(DispatchTest, WhileTheSceneInitialisesTheUserCharacterIsSteppedByTheMainObject) {
    // The character's physics is called from the frame step here: it follows "self frame" and the
    // screens, while the managers' physics has already run at the start of the frame.
    EXPECT_EQ(Frame(false, true),
              (Journal{"rules physics", "spawning physics", "rules frame", "spawning frame", "screens frame",
                       "self frame", "self physics", "screens late"}));
}

TEST_F(DispatchTest, WhileASceneLoadsOnlyTheLateStepRuns) {
    // The wait is read here because the frame in SetUp may already have shortened it. The loading
    // frame must leave it exactly equal; the normal frame then takes off one kFrame, within float
    // rounding.
    const float waitBefore = WeaponArchives::GetWeaponLeftTime(kUnlocking);
    EXPECT_EQ(Frame(true, true), (Journal{"screens late"}));
    EXPECT_EQ(WeaponArchives::GetWeaponLeftTime(kUnlocking), waitBefore)
        << "no unlock countdown while loading";
    Frame(false, false);
    EXPECT_NEAR(WeaponArchives::GetWeaponLeftTime(kUnlocking), waitBefore - kFrame, 1e-3f);
}

TEST_F(DispatchTest, TheRoundIsDrivenOnlyWhenBothItsManagersExist) {
    // The rule manager is still set, yet its lines vanish as well, from the physics step and the
    // frame step. Screens and the character go on without a round.
    main->gameResMng = nullptr;
    EXPECT_EQ(Frame(false, true), (Journal{"screens frame", "self frame", "self physics", "screens late"}));
}

TEST_F(DispatchTest, TheBackKeyGoesToThePublisherExitEvenWhileLoading) {
    // The input system is added before the key is injected, so that the following frames process
    // it.
    engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frame(true, false);
    // Counts afresh at each call, as the list of calls grows between the two checks.
    auto exits = [this] { return std::count(services->calls.begin(), services->calls.end(), "ExitGame"); };
    EXPECT_EQ(exits(), 1);
    // No release was injected, so the key is still down in this second frame and must not count
    // again.
    Frame(true, false);
    EXPECT_EQ(exits(), 1) << "a held key is one press";
}

TEST_F(DispatchTest, AResumeShowsTheSplashAdvertisementOnlyAfterTheLogoAndTheResumeAfterItEndsIt) {
    using Calls = std::vector<std::string>;
    DorvikMgr* dorvik = services->hub->dorvikMgr.get();
    ASSERT_NE(dorvik, nullptr);
    // Drops the calls made during start-up, so that the list can be compared as a whole.
    services->calls.clear();
    // The argument is the pause state: false is a resume, true a pause. This resume finds
    // isGameSplashing still true, which holds the advertisement back.
    engine::Runtime::Get().ApplicationPause(false);
    EXPECT_EQ(services->calls, Calls{}) << "the start-up logo is still running";
    main->isGameSplashing = false;
    engine::Runtime::Get().ApplicationPause(true);
    EXPECT_EQ(services->calls, Calls{}) << "a pause asks for nothing";
    engine::Runtime::Get().ApplicationPause(false);
    EXPECT_EQ(services->calls, Calls{"ShowSplash awaken"});
    EXPECT_TRUE(dorvik->IsShowingSplash);
    // IsShowingSplash is now true, so the next resume clears it and makes no request. Were it to
    // ask again, every splash would lead to another.
    engine::Runtime::Get().ApplicationPause(true);
    engine::Runtime::Get().ApplicationPause(false);
    EXPECT_FALSE(dorvik->IsShowingSplash) << "the resume from the splash ends it";
    EXPECT_EQ(services->calls, Calls{"ShowSplash awaken"}) << "and asks for no other";
    // With the flag cleared, a further resume asks again, which makes the second entry. No pause
    // is needed in between.
    engine::Runtime::Get().ApplicationPause(false);
    EXPECT_EQ(services->calls, (Calls{"ShowSplash awaken", "ShowSplash awaken"}));
}

} // namespace
} // namespace Zor
