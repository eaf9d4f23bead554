/*
 * Steers the user's fighter with injected touches, arrow keys and mouse events, and measures how
 * far its root travels through the arena. A test notes the root position, holds a steer for about
 * 40 frames, compares the displacement with the expected axis and sign, then releases and checks
 * that the input returns to zero. Injected events are handled when a frame runs, so an injection
 * is followed by at least one frame before anything is checked. The input and screen state is
 * shared by the whole process, which is why the teardown resets it.
 */
#include "tests/fighters/ArenaLanding.h"
#include "tests/fighters/FighterFixture.h"

#include "fighters/input/RoleInput.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/walking/BaseAPRWalking.h"
#include "fighters/role/Role.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zor;
using Action = engine::Input::TouchAction;

namespace {

constexpr float kFrame = 1.0f / 60;

// The shipped fighter test arena read from the shipped bundles: the user's alpaca, a rooster and a
// wolf, set up and stepped by the arena's driver. The user plays it with a finger.
class ArenaDragTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        PlayArenaByTouch();
        // The loader is given the fixture's own one-frame step, so the arena advances at the same
        // 1/60 s as the tests do.
        ASSERT_TRUE(LoadLandedArena([] { Frames(1); }));
        engine::GameObject* fighter = engine::GameObject::Find("Fighter");
        ASSERT_NE(fighter, nullptr);
        user = fighter->GetComponent<Role>();
        ASSERT_NE(user, nullptr);
        // The tests use these three without checking them. A fatal failure in SetUp keeps the test
        // body from running, so a missing one ends here instead of as a null access.
        ASSERT_TRUE(user->rInput && user->apr && user->rCurPosRoot);
        // Another 90 / 60 = 1.5 seconds pass before a test notes its start position.
        Frames(90);
    }
    void TearDown() override {
        // A test that ends early can leave a finger or key down, and this static state would carry
        // it into the next test.
        engine::Input::Reset();
        engine::Screen::Reset();
        FighterFixture::TearDown();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }
    // Runs the frame itself, so the event has been handled when the call returns.
    static void Touch(Action action, glm::vec2 position) {
        engine::Input::InjectTouch(0, action, position);
        Frames(1);
    }
    glm::vec3 RootPosition() const { return user->rCurPosRoot->position(); }

    Role* user = nullptr;
};

TEST_F(ArenaDragTest, DraggingRightWalksTheAlpacaRightAndLiftingStopsIt) {
    RoleInput* input = user->rInput.get();
    BaseAPRWalking* gait = user->apr->walkingConfig.get();
    ASSERT_NE(gait, nullptr);
    EXPECT_FALSE(gait->WalkForward);

    const glm::vec3 start = RootPosition();
    Touch(Action::Down, {360, 400});
    // The press at 360 is the drag's anchor, so the offset is 560 - 360 = 200.
    Touch(Action::Move, {560, 400});
    EXPECT_FLOAT_EQ(input->inputX(), 200);
    bool stepped = false;
    // Two thirds of a second: a few metres, well inside the platform.
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        // A step can begin and end within the loop, so the flags are gathered frame by frame
        // rather than read once at the end.
        stepped = stepped || gait->StepRight || gait->StepLeft;
    }
    EXPECT_TRUE(gait->WalkForward);
    EXPECT_TRUE(stepped) << "the gait steps while the finger drags";
    const glm::vec3 moved = RootPosition() - start;
    EXPECT_GT(moved.x, 2) << "screen right is the arena's right";
    EXPECT_GT(RootPosition().y, 0) << "still on the platform";
    // The path may drift sideways by less than half of the way travelled: with 3 units to the
    // right, z has to stay within 1.5.
    EXPECT_LT(std::abs(moved.z), moved.x / 2);

    Touch(Action::Up, {560, 400});
    Frames(2);
    EXPECT_TRUE(input->IsMoveInputZero());
    EXPECT_FALSE(gait->WalkForward);
    // One second to come to rest. After that the root may still sway, but by less than 0.3 units
    // over the next half second.
    Frames(60);
    const glm::vec3 stopped = RootPosition();
    Frames(30);
    EXPECT_LT(glm::distance(RootPosition(), stopped), 0.3f) << "without a finger the alpaca stands";
}

TEST_F(ArenaDragTest, TheArrowKeysWalkTheAlpacaToo) {
    const glm::vec3 start = RootPosition();
    // A key stays down until it is injected as up, so one call covers all 40 frames.
    engine::Input::InjectKey(engine::KeyCode::UpArrow, true);
    Frames(40);
    EXPECT_GT(RootPosition().z - start.z, 2) << "screen up is the arena's forward";
    engine::Input::InjectKey(engine::KeyCode::UpArrow, false);
    Frames(2);
    EXPECT_TRUE(user->rInput->IsMoveInputZero());
}

// On the desktop the left mouse button drags as a finger does: the engine hands the drag to the
// fighter as touch 0, so the press and the lift each reach the drag's listeners once.
TEST_F(ArenaDragTest, AMouseDragWalksTheAlpacaTheDragsWayAndTheKeysStillWalkItAfterwards) {
    RoleInput* input = user->rInput.get();
    int presses = 0;
    int lifts = 0;
    // The callbacks capture local counters by reference and are named so that the same objects can
    // be removed before the test returns.
    const Framework::Callback<> press([&presses] { ++presses; });
    const Framework::Callback<> lift([&lifts] { ++lifts; });
    input->StartPressAction.Add(press);
    input->UpHandAction.Add(lift);

    const glm::vec3 start = RootPosition();
    engine::Input::InjectMousePosition({360, 400});
    engine::Input::InjectMouseButton(0, true);
    Frames(1);
    EXPECT_TRUE(input->fingerPress);
    for (int step = 1; step <= 4; ++step) {
        // Goes 310, 260, 210, 160, one frame each, which ends 200 pixels left of the press. With
        // the 36 frames below, the pull lasts 40 frames like the finger's.
        engine::Input::InjectMousePosition({360.0f - 50 * step, 400});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(input->inputX(), -200);
    Frames(36);
    const glm::vec3 moved = RootPosition() - start;
    EXPECT_LT(moved.x, -2) << "screen left is the arena's left";
    // The way travelled is negative here, so it is negated to make a positive bound.
    EXPECT_LT(std::abs(moved.z), -moved.x / 2);

    engine::Input::InjectMouseButton(0, false);
    Frames(2);
    EXPECT_TRUE(input->IsMoveInputZero());
    EXPECT_FALSE(input->fingerPress);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(lifts, 1);
    Frames(60);
    const glm::vec3 stopped = RootPosition();
    Frames(30);
    EXPECT_LT(glm::distance(RootPosition(), stopped), 0.3f) << "with the button up the alpaca stands";

    // The pointer resting on the screen steers nothing; the keys walk the alpaca again.
    engine::Input::InjectMousePosition({100, 900});
    engine::Input::InjectKey(engine::KeyCode::DownArrow, true);
    Frames(40);
    // Measured from the position 30 frames before the key went down. The sway of under 0.3 allowed
    // above is small beside the 2 units asked for.
    EXPECT_LT(RootPosition().z - stopped.z, -2) << "screen down is the arena's back";
    engine::Input::InjectKey(engine::KeyCode::DownArrow, false);
    Frames(2);
    EXPECT_TRUE(input->IsMoveInputZero());
    EXPECT_EQ(presses, 1);
    input->StartPressAction.Remove(press);
    input->UpHandAction.Remove(lift);
}

} // namespace
