/*
 * Checks where rectangles land on screen given their anchors, pivots, offsets and canvas scale.
 * The expected numbers are worked out by hand in screen units with y up, mostly on a 720 x 1280
 * screen where one layout unit is one pixel. Most checks read WorldRect straight after a change,
 * without running a frame; only a new screen size needs one to reach an existing canvas.
 */
#include "UITestScene.h"

#include <cmath>

using namespace engine;

namespace {

class RectLayoutTest : public UITestScene {};

struct Resolution {
    glm::vec2 screen;
    // 0 takes the width ratio and 1 the height ratio; between them the ratios blend geometrically.
    // For 1080 x 2400 these are 1080 / 720 = 1.5 and 2400 / 1280 = 1.875, and a match of 0.5 gives
    // the root of their product, about 1.677.
    float match;
    float scale;
};

// A 720 × 1280 layout on a taller and a squarer screen, matched by width and by height.
const Resolution kResolutions[] = {
    {{720, 1280}, 0, 1},       {{1080, 2400}, 0, 1.5f},
    {{1080, 2400}, 1, 1.875f}, {{1536, 2048}, 0, 1536.0f / 720},
    {{1536, 2048}, 1, 1.6f},   {{1080, 2400}, 0.5f, std::sqrt(1.5f * 1.875f)},
};

TEST_F(RectLayoutTest, AnchorsAndPivotsFollowTheScreenAndTheScaler) {
    for (const Resolution& r : kResolutions) {
        SCOPED_TRACE(testing::Message() << r.screen.x << "x" << r.screen.y << " match " << r.match);
        // The reset and the new size come before the canvas is made, because its scale is checked
        // at once with no frame in between.
        Runtime::Reset();
        Screen::SetSize(static_cast<int>(r.screen.x), static_cast<int>(r.screen.y));
        Canvas* canvas = MakeCanvas("Canvas", 0, {720, 1280}, r.match);
        EXPECT_NEAR(canvas->scaleFactor(), r.scale, 1e-4f);
        const float s = r.scale;
        const float w = r.screen.x, h = r.screen.y;

        RectTransform* corner = MakeRect(canvas, "TopRight", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50});
        // The pivot is the upper-right corner, so the size is subtracted along with the offset. At
        // scale 1 on 720 x 1280 the lower-left corner is (600, 1200).
        ExpectRect(corner->WorldRect(), {w - 20 * s - 100 * s, h - 30 * s - 50 * s, 100 * s, 50 * s});

        RectTransform* stretch = MakeRect(canvas, "Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        stretch->SetOffsetMin({10, 20});
        stretch->SetOffsetMax({-10, -20});
        ExpectRect(stretch->WorldRect(), {10 * s, 20 * s, w - 20 * s, h - 40 * s});

        // With anchors spanning the full width, the size is relative to the parent: -100 leaves 50
        // units free on each side.
        RectTransform* bottomBar = MakeRect(canvas, "Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-100, 80});
        ExpectRect(bottomBar->WorldRect(), {50 * s, 40 * s, w - 100 * s, 80 * s});

        // A child placed by its lower-left pivot inside the bar.
        RectTransform* badge = MakeRect(bottomBar, "Badge", {0.5f, 1}, {0.5f, 1}, {0, 0}, {5, 5}, {30, 30});
        // The badge hangs from the middle of the bar's top edge, which is 40 + 80 units up, then
        // moves 5 right and 5 up.
        ExpectRect(badge->WorldRect(), {w * 0.5f + 5 * s, 40 * s + 80 * s + 5 * s, 30 * s, 30 * s});
    }
}

TEST_F(RectLayoutTest, ChildrenFollowTheirParentsChanges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeBox(canvas, "Panel", {0, 0}, {400, 300});
    RectTransform* fill = MakeRect(panel, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // The panel is centred on (360, 640), so its lower-left corner is (160, 490), and the fill
    // sits 10 inside it on every side.
    ExpectRect(fill->WorldRect(), {170, 500, 380, 280});

    panel->SetSizeDelta({200, 100});
    ExpectRect(fill->WorldRect(), {270, 600, 180, 80});
    panel->SetPivot({0, 0});
    // Moving the pivot keeps the anchored position, so the panel's lower-left corner now sits at
    // (360, 640) and the fill shifts by half the panel's size.
    ExpectRect(fill->WorldRect(), {370, 650, 180, 80});

    // Screen size changes reach the canvas in the next late step.
    Screen::SetSize(1440, 2560);
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), 2, 1e-5f);
    ExpectRect(fill->WorldRect(), {740, 1300, 360, 160});
}

TEST_F(RectLayoutTest, OffsetsAndSizeWithAnchorsAgree) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect(canvas, "Rect", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {10, 0}, {0, -100});
    EXPECT_EQ(rect->rect().size(), glm::vec2(360, 1180));
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(rect->rect().width, 100);
    // The anchors span half of 720, which is 360, so a width of 100 is stored as 100 - 360 = -260.
    EXPECT_EQ(rect->sizeDelta().x, -260);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
    // The pivot stays at x 360 + 10 = 370, and half the width to its left gives 320. Vertically,
    // 15 down from the top and 40 tall leaves the lower edge at 1225.
    ExpectRect(rect->WorldRect(), {180 + 10 + 130, 1280 - 15 - 40, 100, 40});
}

TEST_F(RectLayoutTest, ScreenPointsMapIntoRotatedAndScaledRectangles) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeBox(canvas, "Rect", {0, 0}, {200, 100});
    rect->transform()->SetLocalEulerAngles({0, 0, 90});
    rect->transform()->SetLocalScale({2, 2, 1});
    glm::vec2 local;
    // A quarter turn points local x up the screen and the scale doubles it, so 150 above the
    // centre is local (75, 0).
    ASSERT_TRUE(rect->ScreenPointToLocalPoint({360, 640 + 150}, local));
    EXPECT_NEAR(local.x, 75, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // 190 up is local x 95, within the half width of 100. 150 to the right is 75 along local y,
    // past the half height of 50.
    EXPECT_TRUE(rect->ContainsScreenPoint({360, 640 + 190}));
    EXPECT_FALSE(rect->ContainsScreenPoint({360 + 150, 640}));
}

} // namespace
