/*
 * Moves the pointer over an InputPoint and checks where the component puts its RectTransform: at
 * the pointer's offset from the point given to Init, limited to a length of 25. PointerAt injects
 * the position and runs one frame, in which the input system and then the knob can act on it. Init
 * has to come first, and again after the component was disabled.
 */
#include "fighters/input/InputPoint.h"
#include "tests/engine/core/LogCapture.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"

#include <gtest/gtest.h>

using namespace Zor;

namespace {

// A joystick knob on a screen canvas, resting at (100, 100), with the pointer moved a frame at a time.
class InputPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        // Added after the reset, so that the fresh runtime steps the input along with its frames.
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        knobObject = engine::GameObject::Create("Knob", canvas->transform());
        knob = knobObject->AddComponent<engine::RectTransform>();
        point = knobObject->AddComponent<InputPoint>();
        point->Init({100, 100, 0});
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
    }
    static void PointerAt(glm::vec2 position) {
        engine::Input::InjectMousePosition(position);
        engine::Runtime::Get().Frame(1.0f / 60);
    }

    engine::GameObject* knobObject = nullptr;
    engine::RectTransform* knob = nullptr;
    InputPoint* point = nullptr;
};

TEST_F(InputPointTest, TheKnobFollowsThePointerWithinItsCircle) {
    struct Case {
        glm::vec2 offset;
        glm::vec2 knob;
    };
    // An offset longer than 25 is scaled down along its own direction: (30, 40) has length 50, so
    // it is halved to (15, 20). One of exactly 25 is kept. The cases share one knob, so a result
    // may not depend on where the knob was before.
    for (const Case& c : {Case{{30, 40}, {15, 20}}, Case{{10, 0}, {10, 0}}, Case{{0, -25}, {0, -25}},
                          Case{{-100, 0}, {-25, 0}}}) {
        PointerAt(glm::vec2(100, 100) + c.offset);
        EXPECT_NEAR(knob->anchoredPosition().x, c.knob.x, 1e-4f) << c.offset.x << ", " << c.offset.y;
        EXPECT_NEAR(knob->anchoredPosition().y, c.knob.y, 1e-4f) << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(InputPointTest, ADisabledKnobStopsFollowingUntilInitialisedAgain) {
    PointerAt({110, 100});
    // Disabling clears isInit and enabling does not set it again, so the knob stays at the (10, 0)
    // of the first move.
    point->SetEnabled(false);
    EXPECT_FALSE(point->isInit);
    point->SetEnabled(true);
    PointerAt({100, 120});
    EXPECT_EQ(knob->anchoredPosition(), glm::vec2(10, 0));

    // The centre moves to the origin with this call, so the pointer at (0, 5) is now 5 away and
    // inside the circle.
    point->Init({0, 0, 0});
    PointerAt({0, 5});
    EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0, 5));
}

TEST(InputPointWithoutRect, IsAnErrorLineNotACrash) {
    engine::Runtime::Reset();
    // Capturing starts before the component exists, so the error line is caught whether it is
    // written on creation, in Init or in the frame.
    LogCapture log;
    InputPoint* point = engine::GameObject::Create("Bare")->AddComponent<InputPoint>();
    point->Init({0, 0, 0});
    engine::Runtime::Get().Frame(1.0f / 60);
    EXPECT_TRUE(log.Contains("InputPoint: no RectTransform on Bare"));
    engine::Runtime::Reset();
}

} // namespace
