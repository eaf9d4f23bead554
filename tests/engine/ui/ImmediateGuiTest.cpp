/*
 * Drives the immediate GUI through a behaviour whose OnGUI runs whatever callback a test hands it.
 * Each frame or touch runs that callback, its GUI calls fill pooled controls on an overlay canvas,
 * and the tests read those objects or touch the screen over them. Clicks and edits come back as
 * return values of the same calls, so the callbacks keep them in captured locals, which must stay
 * alive for as long as the test runs frames.
 */
#include "UITestScene.h"

#include "../core/LogCapture.h"

#include "engine/ui/immediate/GUI.h"
#include "engine/ui/immediate/GuiBehaviour.h"
#include "engine/ui/immediate/GuiSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using Action = Input::TouchAction;

namespace {

// A behaviour whose GUI pass is whatever the test sets.
class Panel final : public GuiBehaviour {
public:
    void OnGUI() override {
        // Calling an empty std::function throws, and the component exists before MakePanel gives
        // it a callback.
        if (draw) {
            draw();
        }
    }
    std::function<void()> draw;
};

// Sets up the base scene first, then adds the event system that turns touches into clicks and key
// input into edits.
class ImmediateGuiTest : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        events = MakeEventSystem();
    }

    // The caller gets a borrowed pointer to a component on a new object. Tests keep it to swap the
    // callback between frames or to disable the behaviour.
    static Panel* MakePanel(std::function<void()> draw) {
        auto* panel = GameObject::Create("Panel")->AddComponent<Panel>();
        panel->draw = std::move(draw);
        return panel;
    }
    // The pooled controls of the overlay canvas, in pool order.
    static std::vector<GameObject*> Controls() {
        // Without an overlay canvas the list is empty, so an empty result covers both a missing
        // canvas and one with no controls. Hidden controls stay in the list, which lets tests
        // compare positions and pointers across frames.
        std::vector<GameObject*> controls;
        if (Canvas* canvas = GuiSystem::Get().canvas()) {
            for (Transform* child : canvas->transform()->children()) {
                controls.push_back(child->gameObject());
            }
        }
        return controls;
    }
    // Serves buttons and text fields alike, but the control must have a Text at or below it, since
    // the result is used unchecked.
    static std::string Label(GameObject* control) {
        return control->GetComponentInChildren<Text>(true)->text();
    }
    // A screen point from GUI coordinates (from the upper-left corner, y down).
    static glm::vec2 Screen(float x, float y) {
        // The class name is qualified because this helper, also called Screen, hides it. On a
        // screen 1280 high, GUI point (99, 50) becomes (99, 1230).
        return {x, static_cast<float>(engine::Screen::height()) - y};
    }
    // Down and up each run a GUI pass of their own, so one click adds two passes to whatever a
    // test counts.
    static void Click(glm::vec2 screenPoint) {
        Touch(Action::Down, screenPoint);
        Touch(Action::Up, screenPoint);
    }

    EventSystem* events = nullptr;
};

TEST_F(ImmediateGuiTest, AButtonSitsFromTheUpperLeftAndIsTrueInThePassAfterItsClick) {
    std::vector<bool> passes;
    MakePanel([&] { passes.push_back(GUI::Button({100, 10, 200, 150}, "load cube")); });
    Frame();
    ASSERT_EQ(Controls().size(), 1u);
    GameObject* button = Controls()[0];
    // The rectangle's y is its lower edge measured upward: a top of 10 plus a height of 150 ends
    // 160 below the top of the screen, so 1280 - 160 = 1120.
    EXPECT_EQ(button->GetComponent<RectTransform>()->WorldRect(), (Rect{100, 1280 - 160, 200, 150}));
    EXPECT_EQ(Label(button), "load cube");
    EXPECT_EQ(GuiSystem::Get().canvas()->sortingOrder, GuiSystem::kSortingOrder);

    // Just outside the left edge and below the bottom edge, then inside near the far corner.
    Click(Screen(99, 50));
    Click(Screen(150, 161));
    // One pass from the first frame and two from each of the two missed clicks make five, all
    // false.
    EXPECT_EQ(passes, std::vector<bool>(5, false));
    passes.clear();
    // The button spans 100 to 300 across and 10 to 160 down, so (299, 159) is one unit inside its
    // far corner.
    Touch(Action::Down, Screen(299, 159));
    Touch(Action::Up, Screen(299, 159));
    Frame();
    EXPECT_EQ(passes, (std::vector<bool>{false, true, false})) << "once, in the pass of the release";
}

TEST_F(ImmediateGuiTest, ControlsNotCalledInAPassAreHiddenAndTheirObjectsReused) {
    int count = 3;
    // The callback reads count by reference, so changing it between frames changes how many
    // buttons the next pass calls.
    Panel* panel = MakePanel([&] {
        for (int i = 0; i < count; ++i) {
            GUI::Button({0, 100.0f * i, 100, 100}, "button " + std::to_string(i));
        }
        GUI::TextField({200, 0, 200, 50}, "field");
    });
    Frame();
    const std::vector<GameObject*> first = Controls();
    ASSERT_EQ(first.size(), 4u);

    count = 1;
    Frame();
    std::vector<bool> shown;
    for (GameObject* control : Controls()) {
        shown.push_back(control->activeSelf());
    }
    // With one button called, the field still keeps the fourth object rather than taking the
    // second: a control is reused only by calls of its own kind.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true})) << "three buttons, then the field";
    // A hidden button takes no click.
    bool clicked = false;
    // The GUI call stands before the || on purpose. With clicked first, a true value would skip
    // the call, and a control not called in a pass is hidden.
    panel->draw = [&] { clicked = GUI::Button({0, 0, 100, 100}, "button 0") || clicked; };
    // This point is 150 down, where "button 1" stood in the first frame. "button 0" ends at 100,
    // so its call must stay false.
    Click(Screen(50, 150));
    EXPECT_FALSE(clicked);

    count = 3;
    panel->draw = [&] {
        for (int i = 0; i < count; ++i) {
            GUI::Button({0, 100.0f * i, 100, 100}, "again " + std::to_string(i));
        }
    };
    Frame();
    EXPECT_EQ(Controls(), first) << "the pool grows only past what it holds";
    EXPECT_TRUE(first[2]->activeSelf());
    EXPECT_EQ(Label(first[2]), "again 2") << "a pooled button takes the label of its call";
    EXPECT_FALSE(first[3]->activeSelf()) << "the field was not called";

    panel->SetEnabled(false);
    Frame();
    for (GameObject* control : Controls()) {
        EXPECT_FALSE(control->activeSelf()) << "a disabled behaviour gets no pass";
    }
}

TEST_F(ImmediateGuiTest, ATextFieldShowsTheCallersTextAndHandsBackThePlayersEdit) {
    std::string value = "191101.2";
    // The result goes back into the variable that is passed in, so an edit returned by one pass is
    // the caller's text in the next.
    MakePanel([&] { value = GUI::TextField({10, 10, 300, 60}, value); });
    Frame();
    ASSERT_EQ(Controls().size(), 1u);
    auto* field = Controls()[0]->GetComponent<InputField>();
    EXPECT_EQ(field->text(), "191101.2");
    EXPECT_EQ(Label(Controls()[0]), "191101.2");

    Touch(Action::Down, Screen(20, 20));
    EXPECT_TRUE(field->isFocused());
    events->SubmitText("3");
    Frame();
    EXPECT_EQ(value, "191101.23");
    // Both keys arrive before a single pass, which must hand back their combined result:
    // "191101.23" loses two characters.
    events->SubmitKey(KeyCode::Backspace);
    events->SubmitKey(KeyCode::Backspace);
    Frame();
    EXPECT_EQ(value, "191101.");

    // The field still holds the older text here, and no input has come since the last pass, so the
    // new value must replace it.
    value = "set by code";
    Frame();
    EXPECT_EQ(field->text(), "set by code") << "the caller's text wins when the player typed nothing";
    EXPECT_EQ(value, "set by code");
}

TEST_F(ImmediateGuiTest, TheGuiDrawsAboveEveryCanvasAndTakesThePointerFirst) {
    Canvas* screen = MakeCanvas("Screen", 30000);
    // The cover fills the whole 720 x 1280 screen, so every click in this test lands on it unless
    // the GUI takes the click first.
    RectTransform* cover = MakeBox(screen, "Cover", {0, 0}, {720, 1280});
    cover->gameObject()->AddComponent<Image>();
    bool coverClicked = false;
    cover->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { coverClicked = true; });
    bool guiClicked = false;
    MakePanel([&] { guiClicked = GUI::Button({0, 0, 200, 200}, "top") || guiClicked; });
    Frame();
    EXPECT_EQ(CanvasSystem::Get().CanvasesTopFirst().front(), GuiSystem::Get().canvas());

    Click(Screen(100, 100));
    EXPECT_TRUE(guiClicked);
    EXPECT_FALSE(coverClicked);
    Click(Screen(400, 400));
    EXPECT_TRUE(coverClicked) << "beside the controls the pointer reaches the canvases below";
}

TEST_F(ImmediateGuiTest, TheOverlayOutlivesSceneLoadsAndIsRebuiltAfterAReset) {
    bool clicked = false;
    MakePanel([&] { clicked = GUI::Button({0, 0, 200, 200}, "keep") || clicked; });
    Frame();
    Canvas* canvas = GuiSystem::Get().canvas();
    ASSERT_TRUE(canvas);
    // Belonging to the persistent scene is what keeps the canvas alive when the active scene is
    // replaced below.
    EXPECT_EQ(canvas->gameObject()->scene(), &Runtime::Get().persistentScene());
    Runtime::Get().ReplaceActiveScene("Next");
    Frame();
    EXPECT_EQ(GuiSystem::Get().canvas(), canvas);

    // These qualified calls run the base fixture's steps only, so the event system has to be made
    // again by hand before the click at the end.
    UITestScene::TearDown();
    UITestScene::SetUp();
    EXPECT_FALSE(GuiSystem::Get().canvas());
    MakeEventSystem();
    MakePanel([&] { clicked = GUI::Button({0, 0, 200, 200}, "fresh") || clicked; });
    Frame();
    ASSERT_EQ(Controls().size(), 1u);
    EXPECT_EQ(Label(Controls()[0]), "fresh");
    Click(Screen(100, 100));
    EXPECT_TRUE(clicked);
}

TEST_F(ImmediateGuiTest, ControlsCalledOutsideOnGuiDoNothingButSayWhy) {
    // The capture has to exist before the calls whose messages it checks.
    LogCapture log;
    EXPECT_FALSE(GUI::Button({0, 0, 100, 100}, "early"));
    // The text comes back unchanged, so a caller that assigns the result to its own variable loses
    // nothing.
    EXPECT_EQ(GUI::TextField({0, 0, 100, 100}, "text"), "text");
    EXPECT_TRUE(log.Contains("error: GUI: Button called outside OnGUI"));
    EXPECT_TRUE(log.Contains("error: GUI: TextField called outside OnGUI"));
    EXPECT_TRUE(Controls().empty());
}

} // namespace
