/*
 * Checks that canvases seen through a camera are hit where they are drawn. The tests project
 * points of a canvas to the screen with Camera::WorldToScreenPoint, then go back the other way
 * through RectTransformUtility, HitNames() or real touches and compare the results. World canvases
 * are tilted around three axes, so treating them as flat on the screen would give wrong answers. A
 * canvas in camera space is compared with its own behaviour as an overlay.
 */
#include "UITestScene.h"

#include "engine/render/components/Camera.h"
#include "engine/ui/core/RectTransformUtility.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class CanvasCameraHitTest : public UITestScene {
protected:
    static Camera* MakeCamera(glm::vec3 position, glm::vec3 euler) {
        GameObject* object = GameObject::Create("Camera");
        // The tag makes this the main camera, which a world canvas without a camera of its own
        // falls back on.
        object->tag = "MainCamera";
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }
    // A 200 × 100 canvas in the world, a hundredth of a unit a canvas unit, with a card over all of
    // it and a badge in its upper-right corner.
    static Canvas* MakeWorldCanvas(glm::vec3 position, glm::vec3 euler) {
        Canvas* canvas = MakeCanvas("World");
        canvas->renderMode = Canvas::RenderMode::WorldSpace;
        auto* rect = canvas->gameObject()->GetComponent<RectTransform>();
        // With both anchors at one point the size delta is the size itself: 200 × 100 units, which
        // the scale of 0.01 turns into 2 × 1 in the world.
        rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({200, 100});
        canvas->transform()->SetLocalPosition(position);
        canvas->transform()->SetLocalEulerAngles(euler);
        canvas->transform()->SetLocalScale(glm::vec3(0.01f));
        MakeRect(canvas, "Card", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
            ->gameObject()
            ->AddComponent<Image>();
        // Added after the card, so it draws over it. Its pivot is its own upper-right corner,
        // which puts it at 60 to 100 by 10 to 50 in the canvas's centred coordinates.
        MakeRect(canvas, "Badge", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 40})
            ->gameObject()
            ->AddComponent<Image>();
        return canvas;
    }
};

TEST_F(CanvasCameraHitTest, ATiltedWorldCanvasIsHitWhereItIsDrawn) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    Canvas* canvas = MakeWorldCanvas({0.3f, -0.2f, 4}, {25, -35, 10});
    canvas->worldCamera = camera;
    MakeEventSystem();
    auto* card = canvas->transform()->Find("Card")->gameObject()->GetComponent<RectTransform>();

    // The card's corners where the camera draws them, and its centre.
    const auto corners = card->GetWorldCorners();
    glm::vec2 screen[4];
    glm::vec2 centre(0);
    for (int i = 0; i < 4; ++i) {
        screen[i] = glm::vec2(camera->WorldToScreenPoint(corners[i]));
        // The average of the projected corners. Under perspective this is not exactly where the
        // card's middle is drawn, but it lies inside the drawn shape, which is what the tests
        // below need.
        centre += screen[i] * 0.25f;
    }
    const Rect local = card->rect();
    // Must keep the order of GetWorldCorners(): lower left, upper left, upper right, lower right.
    // The loop pairs the two arrays by index.
    const glm::vec2 localCorners[4] = {
        local.min(), {local.x, local.y + local.height}, local.max(), {local.x + local.width, local.y}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "corner " << i);
        glm::vec2 found;
        ASSERT_TRUE(
            RectTransformUtility::ScreenPointToLocalPointInRectangle(*card, screen[i], camera, found));
        EXPECT_NEAR(found.x, localCorners[i].x, 0.05f);
        EXPECT_NEAR(found.y, localCorners[i].y, 0.05f);
        // A little inside each corner is the card; a little outside is nothing.
        const glm::vec2 toCentre = glm::normalize(centre - screen[i]);
        // Three pixels towards the centre. The card is looked for at the back of the list because
        // in the upper-right corner the badge is hit first.
        const std::vector<std::string> inside = HitNames(screen[i] + toCentre * 3.0f);
        ASSERT_FALSE(inside.empty());
        EXPECT_EQ(inside.back(), "Card");
        EXPECT_TRUE(HitNames(screen[i] - toCentre * 3.0f).empty());
    }
    EXPECT_EQ(HitNames(centre), std::vector<std::string>{"Card"});

    // The badge in the upper-right corner draws over the card.
    auto* badge = canvas->transform()->Find("Badge")->gameObject()->GetComponent<RectTransform>();
    glm::vec2 badgeCentre(0);
    for (const glm::vec3& corner : badge->GetWorldCorners()) {
        badgeCentre += glm::vec2(camera->WorldToScreenPoint(corner)) * 0.25f;
    }
    EXPECT_EQ(HitNames(badgeCentre), (std::vector<std::string>{"Badge", "Card"}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*badge, badgeCentre, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*badge, centre, camera));

    // Without its own camera the canvas is seen through the main camera; behind it, it is not hit.
    canvas->worldCamera = nullptr;
    EXPECT_EQ(HitNames(centre), std::vector<std::string>{"Card"});
    // Half a turn puts the canvas, four units ahead until now, behind the camera. The line through
    // the screen point would still meet its plane if followed backwards, so both the conversion
    // and the hit test have to refuse it.
    camera->transform()->SetEulerAngles({0, 180, 0});
    glm::vec2 behind;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*card, centre, camera, behind));
    EXPECT_TRUE(HitNames(centre).empty());
}

TEST_F(CanvasCameraHitTest, ACameraSpaceCanvasIsHitAsAnOverlayIsAtTheSameScreenPoint) {
    Canvas* canvas = MakeCanvas();
    MakeEventSystem();
    RectTransform* panel = MakeBox(canvas, "Panel", {-50, 100}, {300, 200});
    panel->gameObject()->AddComponent<Image>();
    RectTransform* button = MakeRect(panel, "Button", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {80, 40});
    button->gameObject()->AddComponent<Image>();
    // Turned around its pivot, which lies at (450, 650) on the screen, so a test against an
    // upright box would differ near its edges.
    button->transform()->SetLocalEulerAngles({0, 0, 15});
    // A mix of points on the button, on the panel alone, at the panel's edge and outside both.
    const glm::vec2 points[] = {{360, 640}, {300, 740}, {440, 660}, {430, 670}, {200, 900}, {520, 745}};

    std::vector<std::vector<std::string>> overlay;
    std::vector<glm::vec2> overlayLocal;
    for (glm::vec2 p : points) {
        overlay.push_back(HitNames(p));
        glm::vec2 local;
        ASSERT_TRUE(button->ScreenPointToLocalPoint(p, local));
        overlayLocal.push_back(local);
    }
    // Makes sure that the comparison below has a real hit to work with: (430, 670) lies inside the
    // turned button.
    ASSERT_EQ(overlay[3], (std::vector<std::string>{"Button", "Panel"}));

    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    Camera* camera = MakeCamera({5, 2, -10}, {10, 30, 0});
    canvas->worldCamera = camera;
    canvas->planeDistance = 12;
    // Lets the canvas take its place before the camera, which stands off the origin and is turned,
    // before anything is compared.
    Frame();
    for (size_t i = 0; i < std::size(points); ++i) {
        SCOPED_TRACE(testing::Message() << "point " << i);
        EXPECT_EQ(HitNames(points[i]), overlay[i]);
        glm::vec2 local;
        ASSERT_TRUE(
            RectTransformUtility::ScreenPointToLocalPointInRectangle(*button, points[i], camera, local));
        // Compared exactly, without a tolerance: a camera-space canvas must give the same local
        // point as the overlay, not one close to it.
        EXPECT_EQ(local, overlayLocal[i]);
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*button, points[i], camera),
                  button->ContainsScreenPoint(points[i]));
    }
}

TEST_F(CanvasCameraHitTest, ASliderOnATiltedWorldCanvasTakesTheValueUnderTheFinger) {
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    Canvas* canvas = MakeWorldCanvas({0.3f, -0.2f, 4}, {25, -35, 10});
    canvas->worldCamera = camera;
    MakeEventSystem();
    GameObject* card = canvas->transform()->Find("Card")->gameObject();
    auto* slider = card->AddComponent<Slider>();
    Frame();

    const auto* rect = card->GetComponent<RectTransform>();
    const Rect local = rect->rect();
    // The second touch starts from the value the first one left, so 0.75 shows that the slider
    // follows the finger.
    for (float along : {0.25f, 0.75f}) {
        SCOPED_TRACE(testing::Message() << "along " << along);
        // On the card's middle line, from -100 to 100 across: 0.25 gives x = -50 and 0.75 gives x
        // = 50. Both are clear of the badge, which starts at 60 and would otherwise be hit first.
        const glm::vec3 world = rect->transform()->TransformPoint(
            glm::vec3(local.x + local.width * along, local.y + local.height * 0.5f, 0));
        const glm::vec2 screen(camera->WorldToScreenPoint(world));
        // Down and up have a frame each, as they would in a real tap.
        Touch(Input::TouchAction::Down, screen);
        Frame();
        Touch(Input::TouchAction::Up, screen);
        Frame();
        EXPECT_NEAR(slider->normalizedValue(), along, 0.01f);
    }
}

} // namespace
