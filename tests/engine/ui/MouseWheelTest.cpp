/*
 * Checks that injected mouse wheel notches move the content of a scroll list under the mouse. Each
 * test sets a mouse position and notches, runs a frame, and reads the content's anchored y, which
 * grows as lower rows come into view. Notches must be injected before the frame that is to consume
 * them.
 */
#include "tests/engine/ui/UITestScene.h"

#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"

using namespace engine;

namespace {

// The mouse wheel, as the window reports it in notches, scrolls the list under the mouse.
class MouseWheelTest : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        events = MakeEventSystem();
        Canvas* canvas = MakeCanvas();
        RectTransform* view = MakeBox(canvas, "List", {0, 0}, {400, 400});
        view->gameObject()->AddComponent<Image>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // Anchored and pivoted at the top centre, the content starts at y 0 showing its top. At
        // 1200 tall in a view of 400 it has 800 units to travel, so no expected position here
        // reaches an end.
        content = MakeRect(view, "Content", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1200});
        scroll->content = content;
        scroll->horizontal = false;
        Frame();
    }

    EventSystem* events = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(MouseWheelTest, TurningTheWheelTowardThePlayerShowsWhatLiesBelow) {
    struct Case {
        const char* name;
        glm::vec2 mouse;
        glm::vec2 notches;
        float contentY;
    };
    // The cases share one list and run in order, each starting where the last stopped: 0 to 80,
    // back to 40, then still 40 because x 40 lies left of the list, which starts at 160.
    const Case cases[] = {
        {"two notches toward the player over the list", {360, 640}, {0, -2}, 2 * 40.0f},
        {"one back, away from the player", {360, 640}, {0, 1}, 40.0f},
        {"beside the list", {40, 640}, {0, -1}, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::InjectMousePosition(c.mouse);
        Input::InjectMouseScroll(c.notches);
        Frame();
        // The delta is reported even when the mouse is beside the list; only the scrolling depends
        // on what is under it.
        EXPECT_EQ(Input::mouseScrollDelta(), c.notches);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.contentY);
    }
    // The wheel's movement belongs to the frame it came in.
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0));
}

TEST_F(MouseWheelTest, NotchesAddUpWithinAFrameAndScaleByTheSetting) {
    events->scrollPixelsPerNotch = 25;
    Input::InjectMousePosition({360, 640});
    Input::InjectMouseScroll({0, -1});
    Input::InjectMouseScroll({0, -0.5f});
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, -1.5f));
    // Two injections sum to -1.5 notches, and at 25 per notch the content moves 37.5.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1.5f * 25);
}

} // namespace
