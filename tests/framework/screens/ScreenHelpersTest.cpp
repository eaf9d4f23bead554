/*
 * Tests the helpers that fit screens to devices and handle their input: the scaler match, the
 * notch shift, irregular buttons and drag shortcuts. The calculations are static functions, so
 * they run over tables of cases first; the components are then placed on a real canvas and stepped
 * by frames. Touches are injected into the input state and reach the widgets in the following
 * frame through the input system and an event system, so both must exist before a touch is made.
 */
#include "framework/screens/helpers/UIBorderAdapter.h"
#include "framework/screens/helpers/UICanvasHelper.h"
#include "framework/screens/helpers/UIEventHelper.h"
#include "framework/screens/helpers/UnRegularBtn.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PolygonCollider2D.h"
#include "engine/ui/widgets/Image.h"

#include <gtest/gtest.h>

using namespace Framework;
using Action = engine::Input::TouchAction;

namespace {

class ScreenHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        // Added after the reset, which would otherwise leave the runtime without the system that
        // turns injected touches into events.
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        // Some tests set the screen size, which is global and would change the layout in the next
        // test.
        engine::Screen::Reset();
    }
    // Gives each test a canvas of its own with a scaler for the given reference size. The
    // raycaster is what lets touches find the widgets below it.
    static engine::GameObject* MakeCanvas(glm::vec2 reference) {
        engine::GameObject* object = engine::GameObject::Create("Canvas");
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::CanvasScaler>()->referenceResolution = reference;
        object->AddComponent<engine::Canvas>();
        object->AddComponent<engine::GraphicRaycaster>();
        return object;
    }
    // Uses finger 0 throughout and runs a frame per call, so a Down and the Up after it are seen
    // in separate frames.
    static void Touch(Action action, glm::vec2 position) {
        engine::Input::InjectTouch(0, action, position);
        engine::Runtime::Get().Frame(1.0f / 60);
    }
};

TEST_F(ScreenHelpersTest, TheScalerMatchFitsOrFillsTheScreen) {
    struct Case {
        glm::vec2 reference;
        glm::vec2 screen;
        bool expand;
        // 0 matches the width and 1 matches the height.
        float match;
    };
    // Compares width over height. 720 / 1280 is 0.5625: a 1536 × 2048 screen has 0.75, is wider
    // and gives 1, while 1080 × 2400 has 0.45 and gives 0. Expanding swaps the two. At exactly the
    // same shape the answer depends on orientation: without expanding, portrait gives 1 and
    // landscape gives 0.
    const Case cases[] = {
        // Portrait: a screen wider than the reference matches height unless it should fill.
        {{720, 1280}, {1536, 2048}, false, 1},
        {{720, 1280}, {1080, 2400}, false, 0},
        {{720, 1280}, {1536, 2048}, true, 0},
        {{720, 1280}, {1080, 2400}, true, 1},
        // Exactly the reference's shape: not taller, so height.
        {{720, 1280}, {1440, 2560}, false, 1},
        {{720, 1280}, {1440, 2560}, true, 0},
        // Landscape: a screen wider than the reference matches height.
        {{1280, 720}, {2400, 1080}, false, 1},
        {{1280, 720}, {2048, 1536}, false, 0},
        {{1280, 720}, {2560, 1440}, false, 0},
        {{1280, 720}, {2560, 1440}, true, 1},
        {{1280, 720}, {2400, 1080}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reference.x << "x" << c.reference.y << " on " << c.screen.x
                                        << "x" << c.screen.y << " expand " << c.expand);
        // Exact comparison is fine because the result is one of two whole numbers.
        EXPECT_EQ(UICanvasHelper::ChooseMatch(c.reference.x, c.reference.y, c.screen.x, c.screen.y, c.expand),
                  c.match);
    }

    // As a component it sets the scaler it finds, on its object or below it, when created.
    engine::Screen::SetSize(1536, 2048);
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* canvas = MakeCanvas({720, 1280});
    // The scaler sits below the helper's object here, so this covers the search through the
    // children.
    canvas->transform()->SetParent(root->transform());
    // The helper acts on creation and no frame follows, so the screen size and the canvas must be
    // in place before this line.
    root->AddComponent<UICanvasHelper>();
    EXPECT_EQ(canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 1);
}

TEST_F(ScreenHelpersTest, NotchShiftsStartAboveTheThreshold) {
    struct Case {
        EAnchorType type;
        glm::vec2 reference;
        glm::vec2 screen;
        // In reference units with y pointing up: a top element moves down by 50, a bottom one up
        // by 30 and a left one to the right by 50.
        glm::vec2 shift;
    };
    // The long side over the short side must exceed (1280 + 100) / 720, about 1.917. 2400 / 1080
    // is 2.222 and shifts, 1920 / 1080 is 1.778 and does not. Only the edges across the long side
    // can shift, so Left stays at zero in portrait.
    const Case cases[] = {
        {EAnchorType::Top, {720, 1280}, {1080, 2400}, {0, -50}},
        {EAnchorType::Bottom, {720, 1280}, {1080, 2400}, {0, 30}},
        {EAnchorType::Left, {720, 1280}, {1080, 2400}, {0, 0}},
        {EAnchorType::Top, {720, 1280}, {1080, 1920}, {0, 0}},
        // (1280 + 100) / 720 exactly: not above, no shift.
        {EAnchorType::Top, {720, 1280}, {720, 1380}, {0, 0}},
        {EAnchorType::Top, {720, 1280}, {720, 1381}, {0, -50}},
        {EAnchorType::Left, {1280, 720}, {2400, 1080}, {50, 0}},
        {EAnchorType::Right, {1280, 720}, {2400, 1080}, {0, 0}},
        {EAnchorType::Left, {1280, 720}, {1920, 1080}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " on " << c.screen.x << "x" << c.screen.y);
        EXPECT_EQ(UIBorderAdapter::NotchShift(c.type, c.reference, c.screen), c.shift);
    }

    // The component shifts its element once, when it starts.
    engine::Screen::SetSize(1080, 2400);
    engine::GameObject* canvas = MakeCanvas({720, 1280});
    engine::GameObject* top = engine::GameObject::Create("Top", canvas->transform());
    auto* rect = top->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({0, -10});
    // The type is set after the component is added but before the first frame, in which the
    // adapter starts and reads it.
    top->AddComponent<UIBorderAdapter>()->anchorType = EAnchorType::Top;
    engine::Runtime::Get().Frame(1.0f / 60);
    engine::Runtime::Get().Frame(1.0f / 60);
    // -10 - 50 = -60. A shift repeated in the second frame would give -110.
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, -60));
}

TEST_F(ScreenHelpersTest, TheEvenOddRuleDecidesPolygonHits) {
    const std::vector<glm::vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // A U shape: the notch between its arms is outside.
    const std::vector<glm::vec2> u{{0, 0},   {30, 0},  {30, 30}, {20, 30},
                                   {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    struct Case {
        const std::vector<glm::vec2>* polygon;
        glm::vec2 point;
        bool inside;
    };
    const std::vector<glm::vec2> none;
    // A ray to the right from (15, 20) crosses the U at x = 20 and x = 30, an even count, so the
    // point is outside; from (5, 20) it crosses at 10, 20 and 30 and is inside. Points on the
    // border are not treated alike: the square's corner (0, 0) counts as inside, its top edge at
    // (5, 10) as outside. An empty polygon contains nothing.
    const Case cases[] = {
        {&square, {5, 5}, true},   {&square, {15, 5}, false}, {&square, {0, 0}, true},
        {&square, {5, 10}, false}, {&u, {5, 20}, true},       {&u, {15, 20}, false},
        {&u, {25, 20}, true},      {&u, {15, 5}, true},       {&none, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(UnRegularBtn::EvenOdd(*c.polygon, c.point), c.inside);
    }
}

TEST_F(ScreenHelpersTest, AnIrregularButtonIsClickedOnlyInsideItsShape) {
    engine::GameObject* canvas = MakeCanvas({720, 1280});
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* button = engine::GameObject::Create("Button", canvas->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({100, 100});
    button->AddComponent<engine::Image>();
    auto* irregular = button->AddComponent<UnRegularBtn>();
    // The polygon is on a child created after the button component, so the button cannot rely on
    // finding it at the moment of its own creation.
    engine::GameObject* shape = engine::GameObject::Create("Shape", button->transform());
    // A triangle over the lower-left half of the button, in its rectangle's coordinates.
    shape->AddComponent<engine::PolygonCollider2D>()->points = {{-50, -50}, {50, -50}, {-50, 50}};
    int clicks = 0;
    irregular->AddListener([&clicks] { ++clicks; });
    engine::Runtime::Get().Frame(1.0f / 60);

    const glm::vec2 centre = engine::CanvasSystem::screenSize() * 0.5f;
    // The triangle's long edge is the line x + y = 0 through the centre. (-30, -30) adds up to
    // -60, on the filled side; (30, 30) adds up to 60, still over the image but outside the shape.
    for (glm::vec2 offset : {glm::vec2(-30, -30), glm::vec2(30, 30)}) {
        Touch(Action::Down, centre + offset);
        Touch(Action::Up, centre + offset);
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenHelpersTest, TriggerShortcutsAddOneTriggerPerCall) {
    engine::GameObject* canvas = MakeCanvas({720, 1280});
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* pad = engine::GameObject::Create("Pad", canvas->transform());
    pad->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 300});
    // The image gives the pad a graphic that the raycaster can hit.
    pad->AddComponent<engine::Image>();
    std::vector<std::string> log;
    UIEventHelper::AddOnDragEvent(pad, [&log](engine::PointerEventData&) { log.push_back("drag 1"); });
    UIEventHelper::AddOnDragEvent(pad, [&log](engine::PointerEventData&) { log.push_back("drag 2"); });
    UIEventHelper::AddOnBeginDragEvent(pad, [&log](engine::PointerEventData&) { log.push_back("begin"); });
    UIEventHelper::AddOnEndDragEvent(pad, [&log](engine::PointerEventData&) { log.push_back("end"); });
    std::vector<engine::EventTrigger*> triggers;
    pad->GetComponents(triggers);
    // Two of the four calls are for the same event, yet each gets its own trigger, so a later call
    // does not replace an earlier listener.
    EXPECT_EQ(triggers.size(), 4u);
    engine::Runtime::Get().Frame(1.0f / 60);

    const glm::vec2 centre = engine::CanvasSystem::screenSize() * 0.5f;
    Touch(Action::Down, centre);
    // Asked while the finger is still down, since after the Up there is no finger to test.
    EXPECT_TRUE(UIEventHelper::CheckFingerOnUI());
    Touch(Action::Move, centre + glm::vec2(40, 0));
    Touch(Action::Up, centre + glm::vec2(40, 0));
    // The Down alone logs nothing. The move of 40 pixels begins the drag and delivers it in the
    // same frame, to both listeners in the order they were added; the Up only ends it.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag 1", "drag 2", "end"}));
}

} // namespace
