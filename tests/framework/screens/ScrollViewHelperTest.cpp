/*
 * Tests the list helper that lays out cells along one axis, scales them near the middle and snaps
 * a slow fling onto a cell. MakeList() builds the view, InitContent() creates the cells, and the
 * tests then move the content by hand or by velocity and step frames to watch the effect. The
 * numbers share one geometry: the middle of the view is at 250 and neighbouring cells are 110
 * apart.
 */
#include "framework/screens/scroll/ScrollViewHelper.h"
#include "framework/screens/scroll/ScrollViewCell.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

#include "../../engine/core/LogCapture.h"

#include <gtest/gtest.h>

using namespace Framework;

namespace {

class ScrollViewHelperTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    // A 500 × 500 scroll view with a hidden 100 × 100 cell template, as a screen template holds it.
    ScrollViewHelper* MakeList(bool horizontal, bool vertical) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* view = engine::GameObject::Create("Scroll View", canvas->transform());
        view->AddComponent<engine::RectTransform>()->SetSizeDelta({500, 500});
        engine::GameObject* viewport = engine::GameObject::Create("Viewport", view->transform());
        auto* viewportRect = viewport->AddComponent<engine::RectTransform>();
        // Full stretch with no extra size makes the viewport as large as the view, 500 × 500,
        // which puts the middle at 250.
        viewportRect->SetAnchors({0, 0}, {1, 1});
        viewportRect->SetSizeDelta({0, 0});
        engine::GameObject* content = engine::GameObject::Create("Content", viewport->transform());
        content->AddComponent<engine::RectTransform>();
        // The template hangs below the view and not below the content, so the content's children
        // are exactly the cells that were made.
        engine::GameObject* cell = engine::GameObject::Create("CellTemplate", view->transform());
        cell->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
        cell->AddComponent<ScrollViewCell>();
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = horizontal;
        scroll->vertical = vertical;
        scroll->viewport = viewportRect;
        scroll->content = content->GetComponent<engine::RectTransform>();
        auto* helper = view->AddComponent<ScrollViewHelper>();
        helper->cellSize = {100, 100};
        // With cells of 100 this gives a step of 110 from one cell to the next.
        helper->space = 10;
        return helper;
    }
    static void Frame() { engine::Runtime::Get().Frame(1.0f / 60); }
};

TEST_F(ScrollViewHelperTest, CellsStartAndEndInTheMiddle) {
    struct Case {
        bool horizontal;
        glm::vec2 firstThree[3];
        glm::vec2 contentSize;
    };
    // The first cell starts at half the view, 250, and the others follow at 250 + 110 = 360 and
    // 470. The content ends another 250 after the last, 470 + 250 = 720, so the last cell can
    // reach the middle too. Vertical lists run downwards, hence the negative y.
    const Case cases[] = {
        {true, {{250, 0}, {360, 0}, {470, 0}}, {720, 100}},
        {false, {{0, -250}, {0, -360}, {0, -470}}, {100, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal ? "horizontal" : "vertical");
        engine::Runtime::Reset();
        ScrollViewHelper* helper = MakeList(c.horizontal, !c.horizontal);
        std::vector<int> filled;
        // Must be set before InitContent(), which calls it for each cell as it fills the list. The
        // cell already knows its index by then.
        helper->CellInitAction = [&filled](int index, ScrollViewCell* cell) {
            EXPECT_EQ(cell->idx, index);
            filled.push_back(index);
        };
        auto cells = helper->InitContent(3);
        ASSERT_TRUE(cells.has_value());
        ASSERT_EQ(cells->size(), 3u);
        EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ((*cells)[i]->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition(),
                      c.firstThree[i]);
            EXPECT_TRUE((*cells)[i]->gameObject()->activeSelf());
        }
        EXPECT_EQ(helper->_contentRT->sizeDelta(), c.contentSize);
        // The cells are active copies, while the template itself stays hidden.
        EXPECT_FALSE(helper->cellTmplate->activeSelf());
    }
}

TEST_F(ScrollViewHelperTest, ATwoDirectionViewMakesNoCells) {
    LogCapture capture;
    ScrollViewHelper* helper = MakeList(true, true);
    // An empty result, unlike an empty list, tells the caller that the view cannot be used.
    EXPECT_FALSE(helper->InitContent(3).has_value());
    EXPECT_TRUE(capture.Contains("scroll rect only support one direction"));
    EXPECT_EQ(helper->transform()->Find("Viewport/Content")->childCount(), 0);
}

TEST_F(ScrollViewHelperTest, CellsGrowTowardTheCentreScaleInTheMiddle) {
    ScrollViewHelper* helper = MakeList(true, false);
    helper->centerScale = {2, 2, 1};
    auto cells = *helper->InitContent(3);
    int entered = 0, exited = 0;
    // Attached after the cells exist but before the first frame, because cell 0 already sits in
    // the middle and enters in that frame.
    cells[0]->OnCenterEnter = [&entered](ScrollViewCell*) { ++entered; };
    cells[0]->OnCenterExit = [&exited] { ++exited; };
    Frame();
    EXPECT_EQ(cells[0]->transform()->localScale(), glm::vec3(2, 2, 1));
    EXPECT_EQ(cells[1]->transform()->localScale(), glm::vec3(1));
    // Growth fades out over 50 units, half a cell. Moved by 25, cell 0 is halfway out and has 1 +
    // (2 - 1) × 0.5 = 1.5; at 50 it is back to 1. Cell 1 starts 110 away and is not scaled.
    helper->_contentRT->SetAnchoredPosition({25, 0});
    Frame();
    EXPECT_EQ(cells[0]->transform()->localScale(), glm::vec3(1.5f, 1.5f, 1));
    helper->_contentRT->SetAnchoredPosition({50, 0});
    Frame();
    EXPECT_EQ(cells[0]->transform()->localScale(), glm::vec3(1));
    // Several frames inside the range count as one entry, and reaching its edge counts as the
    // exit.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

TEST_F(ScrollViewHelperTest, TheSnapTargetFollowsTheDirectionOfMotion) {
    ScrollViewHelper* helper = MakeList(true, false);
    helper->InitContent(3);
    helper->_contentRT->SetAnchoredPosition({-50, 0});
    struct Case {
        float speed;
        bool found;
        // A position for the content, not for a cell: cell 1 lies at 360 in the content, so 250 -
        // 360 = -110 brings it to the middle. A positive speed picks the cell before the middle,
        // and a speed of zero acts like a negative one.
        float target;
    };
    // Cells now sit at 200, 310, 420 in the view; 310 is the first past the middle (250).
    const Case cases[] = {{100, true, 0}, {-100, true, -110}, {0, true, -110}};
    for (const Case& c : cases) {
        bool found = false;
        glm::vec2 target = helper->GetTargetPos(found, c.speed);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(target, glm::vec2(c.target, 0));
    }
    // Past the last cell nothing lies beyond the middle.
    helper->_contentRT->SetAnchoredPosition({-300, 0});
    // Preset to true so that the check proves the call cleared it. The cells are now at -50, 60
    // and 170, all short of 250.
    bool found = true;
    helper->GetTargetPos(found, -100);
    EXPECT_FALSE(found);
    // Before the first cell, the one before it does not exist.
    helper->_contentRT->SetAnchoredPosition({10, 0});
    // Cell 0 is at 260 and is the first past the middle, so moving right would need a cell with
    // index -1.
    helper->GetTargetPos(found, 100);
    EXPECT_FALSE(found);
}

TEST_F(ScrollViewHelperTest, AFlingBelowTheSnapSpeedGlidesToRestOnACell) {
    for (float speed : {399.0f, 400.0f}) {
        SCOPED_TRACE(speed);
        engine::Runtime::Reset();
        ScrollViewHelper* helper = MakeList(true, false);
        helper->InitContent(3);
        Frame();
        helper->_contentRT->SetAnchoredPosition({-50, 0});
        helper->scrollRect->SetVelocity({-speed, 0});
        // Called directly and not through a frame, in which the scroll rect could change the
        // velocity before the helper looks at it.
        helper->LateUpdate();
        // The comparison is strict: at exactly the snap speed the list keeps scrolling freely and
        // snaps later.
        EXPECT_EQ(helper->_isAutoScroll, speed < ScrollViewHelper::kSnapSpeed);

        int frames = 0;
        // Compares for equality, so the glide has to land on the target itself and not just near
        // it. The limit keeps a glide that never ends from hanging the test.
        while (helper->_contentRT->anchoredPosition() != glm::vec2(-110, 0) && frames < 2000) {
            Frame();
            ++frames;
        }
        ASSERT_LT(frames, 2000) << "the glide never ended";
        EXPECT_TRUE(helper->_isAutoScroll);
        EXPECT_EQ(helper->scrollRect->velocity(), glm::vec2(0));
        // Half a second more at rest shows that the list neither drifts nor picks another cell.
        for (int i = 0; i < 30; ++i) {
            Frame();
        }
        EXPECT_EQ(helper->_contentRT->anchoredPosition(), glm::vec2(-110, 0));
    }
}

} // namespace
