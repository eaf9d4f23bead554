/*
 * Drives the engine's input state with injected touch, mouse, key and axis events and checks what
 * the queries answer frame by frame. An injected event shows up only once BeginFrame has run, so
 * the tests inject first, begin a frame and then read. The state sits behind static calls and is
 * shared by the tests, which is why the fixture resets it before and after each one. Touch phases
 * are checked from a table of frame sequences, the rest by single tests.
 */
#include "engine/input/Input.h"
#include "tests/engine/core/LogCapture.h"

#include <gtest/gtest.h>
#include <optional>

using namespace engine;

namespace {

using Action = Input::TouchAction;
constexpr float kFrame = 1.0f / 60;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Finds a finger by its id, not by its place in the list, and answers nullopt when the finger
    // is not listed, so that a step can expect a touch to be gone as well as expect a phase.
    static std::optional<TouchPhase> PhaseOf(int finger) {
        for (const Touch& touch : Input::touches()) {
            if (touch.fingerId == finger) {
                return touch.phase;
            }
        }
        return std::nullopt;
    }
};

// One frame of a sequence. A step with no events still begins a frame, which is how a case waits
// for Stationary, for a delayed Ended or for the touch to disappear.
struct TouchStep {
    // Events injected before the frame, each (action, x).
    std::vector<std::pair<Action, float>> events;
    std::optional<TouchPhase> expected;
};

struct TouchCase {
    const char* name;
    std::vector<TouchStep> frames;
};

class TouchPhaseTest : public InputTest, public ::testing::WithParamInterface<TouchCase> {};

// Plays each case with finger 3 and y fixed at 10, so x alone decides whether a Move counts: going
// from 5 to 5 is expected to read as Stationary. The frame number in the message is the failing
// step, counted from 0.
TEST_P(TouchPhaseTest, PhasesFollowTheInjectedEvents) {
    int frame = 0;
    for (const TouchStep& step : GetParam().frames) {
        for (const auto& [action, x] : step.events) {
            Input::InjectTouch(3, action, {x, 10});
        }
        Input::BeginFrame(kFrame);
        EXPECT_EQ(PhaseOf(3), step.expected) << "frame " << frame;
        ++frame;
    }
}

// The cases pin down that a touch shows one phase per frame and that none is lost when events
// share a frame. Down and Up together give Began now and Ended in the next frame; Up and a new
// Down give Ended now and Began next. The last argument names each test after its case, so the
// names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TouchPhaseTest,
    ::testing::Values(TouchCase{"DownHoldMoveUp",
                                {{{{Action::Down, 1}}, TouchPhase::Began},
                                 {{}, TouchPhase::Stationary},
                                 {{{Action::Move, 5}}, TouchPhase::Moved},
                                 {{{Action::Move, 5}}, TouchPhase::Stationary},
                                 {{{Action::Up, 5}}, TouchPhase::Ended},
                                 {{}, std::nullopt}}},
                      TouchCase{"TapInOneFrameEndsTheNext",
                                {{{{Action::Down, 1}, {Action::Up, 1}}, TouchPhase::Began},
                                 {{}, TouchPhase::Ended},
                                 {{}, std::nullopt}}},
                      TouchCase{"MoveWhileBeganStaysBegan",
                                {{{{Action::Down, 1}, {Action::Move, 4}}, TouchPhase::Began},
                                 {{}, TouchPhase::Stationary}}},
                      TouchCase{"Cancel",
                                {{{{Action::Down, 1}}, TouchPhase::Began},
                                 {{{Action::Cancel, 1}}, TouchPhase::Canceled},
                                 {{}, std::nullopt}}},
                      TouchCase{"LiftAndTouchAgainInOneFrame",
                                {{{{Action::Down, 1}}, TouchPhase::Began},
                                 {{{Action::Up, 1}, {Action::Down, 2}}, TouchPhase::Ended},
                                 {{}, TouchPhase::Began}}},
                      TouchCase{"StrayEventsForAnUnknownFingerDoNothing",
                                {{{{Action::Move, 1}, {Action::Up, 1}}, std::nullopt}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The delta runs from the position at the last frame to the newest one, across both moves: (15, 8)
// - (10, 10) = (5, -2).
TEST_F(InputTest, TouchDeltaSumsTheMovesOfOneFrame) {
    Input::InjectTouch(0, Action::Down, {10, 10});
    Input::BeginFrame(kFrame);
    Input::InjectTouch(0, Action::Move, {13, 10});
    Input::InjectTouch(0, Action::Move, {15, 8});
    Input::BeginFrame(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, -2));
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(15, 8));
}

TEST_F(InputTest, TheLeftMouseButtonIsTouchZeroAndFingerZeroIsThePrimaryPointer) {
    Input::InjectMousePosition({100, 50});
    Input::InjectMouseButton(0, true);
    Input::BeginFrame(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 50));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Input::InjectMousePosition({120, 50});
    Input::BeginFrame(kFrame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Input::InjectMouseButton(0, false);
    Input::BeginFrame(kFrame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);

    // With the mouse released and its touch gone, a real finger 0 now has to drive the mouse
    // queries the other way round.
    Input::InjectTouch(0, Action::Down, {7, 8});
    Input::BeginFrame(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(7, 8));
    // A second finger adds a touch but no new mouse press; finger 0's own press was news only in
    // the frame before.
    Input::InjectTouch(1, Action::Down, {9, 9});
    Input::BeginFrame(kFrame);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

// A press and release within one frame must not cancel out: the key reads as held and down for one
// frame, and its release is put off to the next.
TEST_F(InputTest, AKeyPressedAndReleasedInOneFrameIsDownThenUp) {
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
    Input::BeginFrame(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::BeginFrame(kFrame);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Input::BeginFrame(kFrame);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// The raw axis jumps to its target while the eased one moves by 3 per second: 0.1 s gives 0.3, and
// a further 0.5 s would add 1.5 but stops at 1.
TEST_F(InputTest, AxesReadWasdAndArrowsAndEaseAtThreeUnitsASecond) {
    Input::InjectKey(KeyCode::D, true);
    Input::InjectKey(KeyCode::UpArrow, true);
    Input::BeginFrame(0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-6f);
    Input::BeginFrame(0.5f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);

    // Two keys for the same direction still give -1, not -2. The eased value stood at 1, so easing
    // without the snap would give 1 - 0.3 = 0.7 instead of -0.3.
    Input::InjectKey(KeyCode::D, false);
    Input::InjectKey(KeyCode::LeftArrow, true);
    Input::InjectKey(KeyCode::A, true);
    Input::BeginFrame(0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    // Reversing snaps through zero first.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-6f);

    // An axis name that is not known answers 0 and logs a line with the name in it.
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_TRUE(log.Contains("Jump"));
}

} // namespace
