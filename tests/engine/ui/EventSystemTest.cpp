/*
 * Sends touches at screen points to an EventSystem and checks what reaches the elements under
 * them: ranked hits, clicks, drags, enter and exit, and the scrolling of lists. Handlers attached
 * by MakeButton() and Watch() write to one log as they are called, so comparing it checks the
 * order as well as the content. The two scrolling tests at the end read the position and velocity
 * of the ScrollRect instead. A box at {0, 0} in a canvas is centred on (360, 640).
 */
#include "UITestScene.h"

#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <string>
#include <vector>

using namespace engine;
using Action = Input::TouchAction;

namespace {

class EventSystemTest : public UITestScene {
protected:
    void SetUp() override {
        // The base sets up the scene first, since the event system is an object in it.
        UITestScene::SetUp();
        events = MakeEventSystem();
    }

    Button* MakeButton(Component* parent, const char* name, glm::vec2 position, glm::vec2 size) {
        RectTransform* rect = MakeBox(parent, name, position, size);
        // The image gives the pointer something to hit; the button then receives the click.
        rect->gameObject()->AddComponent<Image>();
        auto* button = rect->gameObject()->AddComponent<Button>();
        // Captures the pointer and not a copy of the text, so name must outlive the button. The
        // string literals passed here do.
        button->onClick.AddListener([this, name] { log.push_back(std::string("click ") + name); });
        return button;
    }

    // Records the trigger kinds it sees on the object.
    void Watch(GameObject* object, std::initializer_list<PointerEventKind> kinds) {
        auto* trigger = object->AddComponent<EventTrigger>();
        for (PointerEventKind kind : kinds) {
            EventTrigger::Entry entry;
            entry.eventID = kind;
            entry.callback.AddListener([this, kind, object](PointerEventData&) {
                // Logs the kind as its number, so "List 13" is kind 13 seen on List. The handler
                // keeps a plain pointer to the object and must not run after the object is gone.
                log.push_back(object->name + " " + std::to_string(static_cast<int>(kind)));
            });
            trigger->triggers.push_back(std::move(entry));
        }
    }

    EventSystem* events = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, RaycastsRankBySortingOrderThenByHierarchy) {
    // Created in an order that matches neither the sorting orders nor their reverse, so creation
    // order can't give the expected result by chance.
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 10);
    Canvas* middle = MakeCanvas("Middle", 5);
    for (Canvas* canvas : {low, high, middle}) {
        RectTransform* back = MakeBox(canvas, "Back", {0, 0}, {100, 100});
        back->gameObject()->AddComponent<Image>();
        MakeBox(back, "Front", {0, 0}, {50, 50})->gameObject()->AddComponent<Image>();
    }
    std::vector<GraphicRaycaster::Hit> hits;
    events->RaycastAll({360, 640}, hits);
    std::vector<std::string> order;
    for (const auto& hit : hits) {
        order.push_back(hit.graphic->canvas()->gameObject()->name + "/" + hit.graphic->gameObject()->name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"High/Front", "High/Back", "Middle/Front", "Middle/Back",
                                               "Low/Front", "Low/Back"}));

    // Not a raycast target, or under a group that lets the pointer through: skipped.
    high->transform()->Find("Back/Front")->gameObject()->GetComponent<Image>()->raycastTarget = false;
    // Of the six hits High/Front and both of Middle's drop out, which leaves High/Back and the two
    // of Low.
    middle->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    hits.clear();
    events->RaycastAll({360, 640}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].graphic->gameObject()->name, "Back");
    EXPECT_EQ(hits[0].sortingOrder, 10);
    EXPECT_EQ(hits[1].sortingOrder, 0);
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverWhatWasPressed) {
    Canvas* canvas = MakeCanvas();
    Button* ok = MakeButton(canvas, "Ok", {0, 0}, {100, 100});
    MakeButton(canvas, "Cancel", {200, 0}, {100, 100});

    Touch(Action::Down, {360, 640});
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    // Still inside Ok, which reaches from 310 to 410 across, so this release clicks.
    Touch(Action::Move, {380, 650});
    Touch(Action::Up, {380, 650});
    Touch(Action::Down, {360, 640});
    // Ends over Cancel. Ok loses its click because the release is elsewhere, and Cancel gets none
    // because the press was not on it.
    Touch(Action::Move, {560, 640});
    Touch(Action::Up, {560, 640});
    EXPECT_EQ(log, (std::vector<std::string>{"click Ok"}));

    // A button that is not interactable, itself or through a group, takes no click.
    log.clear();
    ok->SetInteractable(false);
    Touch(Action::Down, {360, 640});
    Touch(Action::Up, {360, 640});
    // Made interactable again, so that the group alone is what blocks the second try.
    ok->SetInteractable(true);
    ok->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Touch(Action::Down, {360, 640});
    Touch(Action::Up, {360, 640});
    EXPECT_TRUE(log.empty());
    // With the finger lifted, the pointer counts as being over nothing, although the button is
    // still at that point.
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, MovingPastTheThresholdTurnsAPressIntoADrag) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeBox(canvas, "List", {0, 0}, {400, 400});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeBox(view, "Content", {0, 0}, {400, 1200});
    scroll->content = content;
    scroll->horizontal = false;
    MakeButton(content, "Row", {0, 0}, {300, 80});
    Watch(view->gameObject(), {PointerEventKind::BeginDrag, PointerEventKind::EndDrag});

    // Read from the event system, so the cases sit on either side of the limit whatever its value.
    const float threshold = events->pixelDragThreshold;
    struct Case {
        float move;
        std::vector<std::string> expected;
    };
    // One pixel short of the threshold is still a click. Reaching it exactly starts a drag, which
    // takes the click away from Row and goes to the list above it in the hierarchy; 13 and 14 are
    // BeginDrag and EndDrag.
    const Case cases[] = {
        {threshold - 1, {"click Row"}},
        {threshold, {"List 13", "List 14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        log.clear();
        Touch(Action::Down, {360, 640});
        Touch(Action::Move, {360, 640 + c.move});
        Touch(Action::Up, {360, 640 + c.move});
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventSystemTest, EnterAndExitFollowTheFingerAcrossTheHierarchy) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeBox(canvas, "Panel", {0, 0}, {400, 400});
    panel->gameObject()->AddComponent<Image>();
    RectTransform* icon = MakeBox(panel, "Icon", {-100, 0}, {100, 100});
    icon->gameObject()->AddComponent<Image>();
    Watch(panel->gameObject(), {PointerEventKind::PointerEnter, PointerEventKind::PointerExit});
    Watch(icon->gameObject(), {PointerEventKind::PointerEnter, PointerEventKind::PointerExit});

    // The icon covers 210 to 310 across and the panel 160 to 560. The press enters the icon and
    // then the panel around it, 460 leaves the icon alone, and 900 is outside both. The 0 in the
    // log is an enter and the 1 an exit.
    Touch(Action::Down, {260, 640});
    Touch(Action::Move, {460, 640});
    Touch(Action::Move, {900, 640});
    Touch(Action::Up, {900, 640});
    EXPECT_EQ(log, (std::vector<std::string>{"Icon 0", "Panel 0", "Icon 1", "Panel 1"}));
}

TEST_F(EventSystemTest, OnlyTheCurrentEventSystemClicks) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    MakeButton(canvas, "Ok", {0, 0}, {200, 100});
    // The one made in SetUp() still exists. If both handled the touch, the log would hold two
    // clicks.
    EventSystem* second = MakeEventSystem();
    ASSERT_EQ(EventSystem::current(), second);
    Touch(Action::Down, {360, 640});
    Touch(Action::Up, {360, 640});
    EXPECT_EQ(log, std::vector<std::string>{"click Ok"});
}

TEST_F(EventSystemTest, AFlungListGlidesSlowerAndComesToRest) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeBox(canvas, "List", {0, 0}, {400, 400});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Hung from the view's top edge, with 4000 - 400 = 3600 to scroll, far more than the fling
    // covers.
    RectTransform* content = MakeRect(view, "Content", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 4000});
    scroll->content = content;
    scroll->horizontal = false;

    Touch(Action::Down, {360, 500});
    // Six moves of 40 upwards, from 500 to 740, build up the speed that the release hands on to
    // the glide.
    for (int i = 1; i <= 6; ++i) {
        Touch(Action::Move, {360, 500 + 40.0f * i});
    }
    Touch(Action::Up, {360, 740});
    const float released = scroll->velocity().y;
    EXPECT_GT(released, 1000);

    float lastSpeed = released;
    float lastPosition = content->anchoredPosition().y;
    int frames = 0;
    // Waits for a speed of exactly 0, so the glide has to end and not just fade. The cap keeps a
    // glide that doesn't end from hanging the test.
    while (scroll->velocity().y != 0 && frames < 2000) {
        Frame();
        ++frames;
        EXPECT_LT(scroll->velocity().y, lastSpeed);
        EXPECT_GE(content->anchoredPosition().y, lastPosition);
        lastSpeed = scroll->velocity().y;
        lastPosition = content->anchoredPosition().y;
    }
    ASSERT_LT(frames, 2000);
    Frame(10);
    EXPECT_EQ(content->anchoredPosition().y, lastPosition);
    // Strictly between the ends, so it was the slowing down that stopped the list and not the edge
    // of its content.
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(EventSystemTest, AnElasticListSpringsBackInsideItsView) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeBox(canvas, "List", {0, 0}, {400, 400});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect(view, "Content", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1000});
    scroll->content = content;
    scroll->horizontal = false;

    Touch(Action::Down, {360, 640});
    Touch(Action::Move, {360, 540});
    Touch(Action::Up, {360, 540});
    EXPECT_LT(content->anchoredPosition().y, 0);
    // The finger went 100 down while the list was already at its top. It follows past the edge,
    // but by less than the finger moved.
    EXPECT_GT(content->anchoredPosition().y, -100);
    // Time enough for the spring to bring the content back to 0 and to come to a full stop there.
    Frame(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);

    scroll->SetVerticalNormalizedPosition(0);
    // A normalized position of 1 is the top and 0 the bottom, where the content has moved up by
    // 1000 - 400 = 600.
    EXPECT_NEAR(content->anchoredPosition().y, 600, 0.01f);
}

} // namespace
