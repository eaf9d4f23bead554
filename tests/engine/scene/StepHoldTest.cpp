/*
 * Checks that StepHold freezes the game while chosen behaviours and systems go on stepping. The
 * fixture runs a game behaviour and system beside an overlay behaviour and system that ask to run
 * while held, and lets three frames pass first. Tests call Hold, advance the Runtime with Frames
 * and compare counters. A hold stops the game's steps from the very next frame; the pause goes out
 * at the end of that frame, and the resume follows in the first frame after the release.
 */
#include "engine/scene/StepHold.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/System.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared at file level because the behaviours are made by AddComponent without arguments, and one
// list keeps messages, pause and resume in order. SetUp empties it.
std::vector<std::string> heard;

// A behaviour of the game: counts its steps and tasks, and notes the pause, the resume and its
// messages in the order they came.
class GameStepper : public Behaviour {
public:
    int updates = 0;
    int fixedUpdates = 0;
    int taskSteps = 0;

    void Awake() override {
        RegisterMessage("Note", [](const std::string& text) { heard.push_back("message " + text); });
    }
    void Start() override { StartCoroutine(Count()); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }

private:
    // Never ends by itself and counts once per resumption, so a held coroutine shows up separately
    // from a held Update.
    Task Count() {
        for (;;) {
            ++taskSteps;
            co_await NextFrame();
        }
    }
};

// A behaviour of the platform's own overlay, which steps while the game is held.
class OverlayStepper : public Behaviour {
public:
    int updates = 0;
    float unscaledSeconds = 0;

    void OnEnable() override { StepHold::RunWhileHeld(this, true); }
    void OnDisable() override { StepHold::RunWhileHeld(this, false); }
    void Update() override {
        ++updates;
        unscaledSeconds += Time::unscaledDeltaTime();
    }
};

// A behaviour made while the steps are held.
class LateStepper : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class CountingSystem final : public System {
public:
    explicit CountingSystem(bool whileHeld) { StepHold::RunWhileHeld(this, whileHeld); }
    // The registration names this object by address, so it is withdrawn before the object goes
    // away.
    ~CountingSystem() override { StepHold::RunWhileHeld(this, false); }
    int lateFrames = 0;
    void OnLateFrame() override { ++lateFrames; }
};

class StepHoldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // Cleared after the reset, so whatever the reset may cause to be noted is dropped too.
        heard.clear();
        game = GameObject::Create("Game")->AddComponent<GameStepper>();
        overlay = GameObject::Create("Overlay")->AddComponent<OverlayStepper>();
        Runtime::Get().AddSystem(&gameSystem);
        Runtime::Get().AddSystem(&overlaySystem);
        Frames(3);
    }
    // The two systems are members of the fixture and are destroyed after this, so the runtime is
    // reset while they still exist.
    void TearDown() override { Runtime::Reset(); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Runtime::Get().Frame(1.0f / 60);
        }
    }

    GameStepper* game = nullptr;
    OverlayStepper* overlay = nullptr;
    CountingSystem gameSystem{false};
    CountingSystem overlaySystem{true};
};

TEST_F(StepHoldTest, HeldFramesStopTheGameButNotTheOverlayAndTheResumeComesWithTheNextFramesMessages) {
    const double time = Time::time();
    const int updates = game->updates;
    const int fixedUpdates = game->fixedUpdates;
    const int taskSteps = game->taskSteps;
    const int lateFrames = gameSystem.lateFrames;
    const int overlayUpdates = overlay->updates;

    StepHold::Hold(true);
    EXPECT_TRUE(heard.empty()) << "the pause goes out at the end of the frame";
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"pause"});
    // Both the new behaviour and the message arrive while the hold is on, and both have to wait
    // for its end.
    GameObject* late = GameObject::Create("Late");
    LateStepper* lateGame = late->AddComponent<LateStepper>();
    SendMessage("Game", "Note", "closed");
    Frames(60);

    EXPECT_DOUBLE_EQ(Time::time(), time) << "scaled time stands still";
    EXPECT_EQ(game->updates, updates);
    EXPECT_EQ(game->taskSteps, taskSteps);
    EXPECT_EQ(game->fixedUpdates, fixedUpdates);
    EXPECT_EQ(gameSystem.lateFrames, lateFrames);
    EXPECT_EQ(lateGame->updates, 0) << "one made under the hold starts when it ends";
    // 1 + 60 held frames. The totals below also include the three frames from SetUp, which makes
    // 64.
    EXPECT_EQ(overlay->updates, overlayUpdates + 61);
    EXPECT_NEAR(overlay->unscaledSeconds, 64.0f / 60, 1e-4) << "unscaled time goes on";
    EXPECT_EQ(overlaySystem.lateFrames, 64);
    EXPECT_EQ(heard, std::vector<std::string>{"pause"}) << "messages wait for the resume";

    StepHold::Hold(false);
    // A second release changes nothing: one resume is heard, and not before the next frame.
    StepHold::Hold(false);
    EXPECT_EQ(heard.size(), 1u);
    Frames(1);
    // The waiting message is delivered before the resume, both within this one frame.
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "message closed", "resume"}));
    EXPECT_EQ(game->updates, updates + 1);
    EXPECT_EQ(lateGame->updates, 1);
    // Time moves on by a single frame, with the 61 held ones left out.
    EXPECT_NEAR(Time::time(), time + 1.0 / 60, 1e-6) << "the held seconds never reach the game";
    Frames(10);
    // Fixed steps need not fall into each frame, so the check comes after ten more and asks only
    // for growth.
    EXPECT_GT(game->fixedUpdates, fixedUpdates);
    EXPECT_GT(game->taskSteps, taskSteps);
}

TEST_F(StepHoldTest, HoldingAgainBeforeTheReleaseTakesEffectKeepsTheStepsHeldWithOnePause) {
    StepHold::Hold(true);
    StepHold::Hold(true);
    Frames(2);
    const int updates = game->updates;
    // No frame runs between these two calls, so the release never takes effect and neither a
    // resume nor a second pause is heard.
    StepHold::Hold(false);
    StepHold::Hold(true);
    Frames(5);
    EXPECT_EQ(game->updates, updates);
    EXPECT_EQ(heard, std::vector<std::string>{"pause"});
    EXPECT_TRUE(StepHold::held());
}

} // namespace
