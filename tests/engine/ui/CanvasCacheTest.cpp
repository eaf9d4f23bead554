/*
 * Changes canvases, elements and components after they have been drawn and checks that the next
 * batches, hits and layouts show the change. Draw() asks CanvasSystem for fresh batches,
 * DrawnBounds() reduces them to one box, and HitNames() gives the elements under a point from the
 * top down. Expected numbers come from a 720 × 1280 screen whose centre, (360, 640), is where a
 * box at {0, 0} is placed. Changes made by Destroy, and those that need a new layout, are checked
 * after a Frame().
 */
#include "UITestScene.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Outline.h"
#include "engine/ui/widgets/Text.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// What the canvases keep from one frame to the next (rectangles, element lists, meshes, layouts) must
// follow every change as if it were all worked out afresh.
class CanvasCacheTest : public UITestScene {
protected:
    static const UIBatcher& Draw() { return CanvasSystem::Get().BuildBatches(); }
    // The box around every drawn vertex, in screen pixels.
    static Rect DrawnBounds() {
        const UIBatcher& batcher = Draw();
        // The box starts inside out, so the first vertex sets both corners. With nothing drawn it
        // would stay infinite, so callers need at least one vertex on the screen.
        glm::vec2 lo(INFINITY), hi(-INFINITY);
        for (const UIBatcher::Vertex& v : batcher.vertices()) {
            lo = glm::min(lo, glm::vec2(v.position));
            hi = glm::max(hi, glm::vec2(v.position));
        }
        return Rect::MinMax(lo, hi);
    }
};

TEST_F(CanvasCacheTest, AChangedAncestorMovesTheChildsRectangleAndDrawnVertices) {
    Canvas* canvas = MakeCanvas();
    RectTransform* holder = MakeBox(canvas, "Holder", {0, 0}, {400, 300});
    RectTransform* panel = MakeRect(holder, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* fill = MakeRect(panel, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    fill->gameObject()->AddComponent<Image>();
    // The holder spans 160 to 560 by 490 to 790. The panel fills it, and the size delta of -20
    // takes 10 off each side of Fill: from (170, 500), 380 wide and 280 high.
    ExpectRect(DrawnBounds(), {170, 500, 380, 280});

    struct Step {
        const char* change;
        void (*apply)(RectTransform& holder, RectTransform& panel);
        Rect drawn;
    };
    // The steps add up. After the move and the resize the holder is 200 × 100 around (460, 690),
    // which leaves Fill 180 × 80; the scale then doubles that around the same centre to 360 × 160,
    // starting at (280, 610).
    const Step steps[] = {
        {"holder moved",
         [](RectTransform& h, RectTransform&) {
             h.SetAnchoredPosition({100, 50});
         },
         {270, 550, 380, 280}},
        {"holder resized",
         [](RectTransform& h, RectTransform&) {
             h.SetSizeDelta({200, 100});
         },
         {370, 650, 180, 80}},
        {"holder scaled by its transform",
         [](RectTransform& h, RectTransform&) {
             h.transform()->SetLocalScale({2, 2, 1});
         },
         {280, 610, 360, 160}},
        {"panel moved under a larger parent",
         [](RectTransform&, RectTransform& p) {
             // Wide hangs directly under the canvas, so the holder's offset and scale no longer
             // count. Passing false keeps the panel's anchors and offsets, so it stretches to the
             // new 600 × 200 parent, and Fill is again 10 smaller on each side.
             GameObject* wide = GameObject::Create("Wide", p.transform()->root());
             auto* rect = wide->AddComponent<RectTransform>();
             rect->SetSizeDelta({600, 200});
             p.transform()->SetParent(wide->transform(), false);
         },
         {70, 550, 580, 180}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply(*holder, *panel);
        ExpectRect(DrawnBounds(), step.drawn);
        // The rectangle worked out on request must agree with the drawn vertices, which reach the
        // same place by way of the batches.
        ExpectRect(fill->WorldRect(), step.drawn);
    }
}

TEST_F(CanvasCacheTest, ChangedColourFillAndTextAreDrawnInTheNextFrame) {
    Canvas* canvas = MakeCanvas();
    Image* bar = MakeImage(canvas, "Bar", {0, 0}, {200, 20});
    // Builds the batches once, so that there is something kept to go stale. The colour and fill
    // below are plain fields, so setting them tells the canvas nothing.
    Draw();
    bar->color = {1, 0, 0, 1};
    EXPECT_EQ(Draw().vertices()[0].color, (Color{1, 0, 0, 1}));
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    // The bar spans 260 to 460 and fills from the left: 0.25 × 200 = 50 wide, then 0.75 × 200 =
    // 150.
    ExpectRect(DrawnBounds(), {260, 630, 50, 20});
    bar->fillAmount = 0.75f;
    ExpectRect(DrawnBounds(), {260, 630, 150, 20});

    Destroy(bar->gameObject());
    Frame();
    Text* label = MakeBox(canvas, "Label", {0, 0}, {300, 40})->gameObject()->AddComponent<Text>();
    label->SetText("AB");
    // A letter is one quad of four vertices. The bar is gone by now, so the vertices counted
    // belong to the label.
    EXPECT_EQ(Draw().vertices().size(), 2 * 4u);
    label->SetText("ABC");
    EXPECT_EQ(Draw().vertices().size(), 3 * 4u);
    label->color = {0, 0, 1, 1};
    for (const UIBatcher::Vertex& v : Draw().vertices()) {
        EXPECT_EQ(v.color, (Color{0, 0, 1, 1}));
    }
    // A wider box lays the same text out again where its alignment puts it.
    label->alignment = Text::Anchor::UpperRight;
    const float right = DrawnBounds().max().x;
    // The box grows by 100 around its centre, so its right edge, and the text aligned to it, moves
    // by 50.
    label->rectTransform()->SetSizeDelta({400, 40});
    EXPECT_NEAR(DrawnBounds().max().x - right, 50, 1);
}

TEST_F(CanvasCacheTest, ActivationEnablingAndAddedComponentsReachBatchesAndHits) {
    Canvas* canvas = MakeCanvas();
    MakeEventSystem();
    RectTransform* row = MakeBox(canvas, "Row", {0, 0}, {300, 50});
    Image* back = row->gameObject()->AddComponent<Image>();
    Image* icon = MakeImage(row, "Icon", {0, 0}, {20, 20});
    icon->gameObject()->SetActive(false);
    // A plain image is one quad, which takes six indices, so the count tells how many images are
    // drawn.
    EXPECT_EQ(Draw().indices().size(), 6u);
    EXPECT_EQ(HitNames({360, 640}), std::vector<std::string>{"Row"});

    icon->gameObject()->SetActive(true);
    EXPECT_EQ(Draw().indices().size(), 12u);
    EXPECT_EQ(HitNames({360, 640}), (std::vector<std::string>{"Icon", "Row"}));

    // Hiding the parent hides both; showing it brings both back.
    row->gameObject()->SetActive(false);
    EXPECT_TRUE(Draw().indices().empty());
    row->gameObject()->SetActive(true);
    // Disabling the component takes away the row's own image but leaves its object active, so the
    // icon below it is still drawn and hit.
    back->SetEnabled(false);
    EXPECT_EQ(Draw().indices().size(), 6u);
    EXPECT_EQ(HitNames({360, 640}), std::vector<std::string>{"Icon"});
    back->SetEnabled(true);

    // Drawn order follows the hierarchy's order.
    icon->transform()->SetParent(canvas->transform());
    // As first sibling the icon draws before the row, which now covers it and so heads the hit
    // list.
    icon->transform()->SetAsFirstSibling();
    EXPECT_EQ(HitNames({360, 640}), (std::vector<std::string>{"Row", "Icon"}));

    auto* group = row->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    const UIBatcher& faded = Draw();
    // The row draws last, so the last vertex is one of its own and carries the group's alpha.
    EXPECT_FLOAT_EQ(faded.vertices().back().color.a, 0.5f);
    group->blocksRaycasts = false;
    EXPECT_EQ(HitNames({360, 640}), std::vector<std::string>{"Icon"});
    Destroy(group);
    Frame();
    EXPECT_FLOAT_EQ(Draw().vertices().back().color.a, 1.0f);
    EXPECT_EQ(HitNames({360, 640}), (std::vector<std::string>{"Row", "Icon"}));

    row->gameObject()->AddComponent<Outline>();
    // The icon keeps its six indices, while the outlined row now draws its quad five times over.
    EXPECT_EQ(Draw().indices().size(), 6u + 5 * 6u);
}

TEST_F(CanvasCacheTest, AReparentedElementMovesToItsNewCanvas) {
    Canvas* below = MakeCanvas("Below", 0);
    Canvas* above = MakeCanvas("Above", 5);
    MakeEventSystem();
    Image* card = MakeImage(below, "Card", {0, 0}, {100, 100});
    ASSERT_EQ(Draw().batches().size(), 1u);
    EXPECT_EQ(Draw().batches()[0].canvas, below);

    // The two canvases differ in sorting order, so the 5 found in the hit below shows that
    // raycasts, too, have moved to the new canvas.
    card->transform()->SetParent(above->transform(), false);
    ASSERT_EQ(Draw().batches().size(), 1u);
    EXPECT_EQ(Draw().batches()[0].canvas, above);
    std::vector<GraphicRaycaster::Hit> hits;
    EventSystem::current()->RaycastAll({360, 640}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].sortingOrder, 5);

    // Out of every canvas it is neither drawn nor hit.
    card->transform()->SetParent(nullptr);
    EXPECT_TRUE(Draw().batches().empty());
    EXPECT_TRUE(HitNames({360, 640}).empty());
}

TEST_F(CanvasCacheTest, LayoutFollowsAddedHiddenAndResizedChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* list = MakeRect(canvas, "List", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 400});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 2;
    group->childForceExpandHeight = false;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(MakeBox(list, "Row", {0, 0}, {200, 10}));
    }
    // Holds rows by reference, so a row added later is measured as well.
    auto tops = [&rows] {
        std::vector<float> result;
        for (RectTransform* row : rows) {
            result.push_back(row->WorldRect().max().y);
        }
        return result;
    };
    Frame();
    // The list hangs from the top of the screen at 1280, and a row takes 10 plus 2 of spacing:
    // 1280, 1268, 1256, and 1244 for the one added next.
    EXPECT_EQ(tops(), (std::vector<float>{1280, 1268, 1256}));

    rows.push_back(MakeBox(list, "Added", {0, 0}, {200, 10}));
    Frame();
    EXPECT_EQ(tops().back(), 1244);

    rows[1]->gameObject()->SetActive(false);
    Frame();
    // The hidden row gives up its place and its spacing, so the third row moves up to the second
    // place.
    EXPECT_EQ(tops()[2], 1268);
    rows[0]->SetSizeDelta({200, 30});
    Frame();
    // The first row is now 30 high: 1280 - 30 - 2 = 1248.
    EXPECT_EQ(tops()[2], 1248);

    // A fitted text grows with what it says.
    RectTransform* label = MakeBox(canvas, "Label", {0, 0}, {10, 30});
    label->gameObject()->AddComponent<Text>()->SetText("A");
    label->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Frame();
    const float narrow = label->rect().width;
    label->gameObject()->GetComponent<Text>()->SetText("A longer line");
    Frame();
    // Thirteen characters against one; the factor of three leaves room for narrow letters and
    // still rules out a width kept from before.
    EXPECT_GT(label->rect().width, narrow * 3);
}

} // namespace
