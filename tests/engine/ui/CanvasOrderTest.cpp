/*
 * Checks that canvases are drawn and hit in matching orders: the one drawn last is the first one
 * hit. DrawnCanvases() reads the order from the batches, from the bottom up, while TopFirst() and
 * HitNames() run from the top down. Overlay or camera mode decides first, then sortingOrder, then
 * which canvas was enabled last.
 */
#include "UITestScene.h"

#include "engine/render/components/Camera.h"

using namespace engine;

namespace {

class CanvasOrderTest : public UITestScene {
protected:
    // The canvases of the batches, in drawing order, one entry per change of canvas.
    static std::vector<std::string> DrawnCanvases() {
        std::vector<std::string> names;
        for (const UIBatcher::Batch& batch : CanvasSystem::Get().BuildBatches().batches()) {
            const std::string& name = batch.canvas->gameObject()->name;
            // Merges neighbouring batches of one canvas. A canvas whose batches were split by
            // another would still be listed twice, so wrong mixing shows up.
            if (names.empty() || names.back() != name) {
                names.push_back(name);
            }
        }
        return names;
    }
    static std::vector<std::string> TopFirst() {
        std::vector<std::string> names;
        for (const Canvas* canvas : CanvasSystem::Get().CanvasesTopFirst()) {
            names.push_back(canvas->gameObject()->name);
        }
        return names;
    }
    // A canvas covering the screen with one full-screen image named after it.
    static Canvas* CoveredCanvas(const char* name, int sortingOrder) {
        Canvas* canvas = MakeCanvas(name, sortingOrder);
        // Covers the whole 720 × 1280 screen, so a hit at the centre meets every active canvas.
        // Sharing the canvas's name lets hit names be read as canvas names.
        MakeImage(canvas, name, {0, 0}, {720, 1280});
        return canvas;
    }
};

TEST_F(CanvasOrderTest, HigherOrdersDrawLaterAndAmongEqualOnesTheLastEnabledIsOnTop) {
    MakeEventSystem();
    CoveredCanvas("Low", 0);
    CoveredCanvas("High", 5);
    Canvas* later = CoveredCanvas("Later", 0);
    Frame();
    EXPECT_EQ(DrawnCanvases(), (std::vector<std::string>{"Low", "Later", "High"}));
    EXPECT_EQ(TopFirst(), (std::vector<std::string>{"High", "Later", "Low"}));
    EXPECT_EQ(HitNames({360, 640}), (std::vector<std::string>{"High", "Later", "Low"}));

    // Switched off and on again, it is the last enabled of its order once more; the orders stay
    // right over repeated frames, whose sorts reuse their room.
    later->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(DrawnCanvases(), (std::vector<std::string>{"Low", "High"}));
    later->gameObject()->SetActive(true);
    // Now equal to High, so the later enabling decides and puts it on top.
    later->sortingOrder = 5;
    Frame(3);
    EXPECT_EQ(DrawnCanvases(), (std::vector<std::string>{"Low", "High", "Later"}));
    EXPECT_EQ(HitNames({360, 640}), (std::vector<std::string>{"Later", "High", "Low"}));
}

TEST_F(CanvasOrderTest, OverlayCanvasesCoverTheCanvasesOfTheCamerasPicturesWhateverTheirOrders) {
    MakeEventSystem();
    Camera* camera = GameObject::Create("ScreenCamera")->AddComponent<Camera>();
    Canvas* bubble = CoveredCanvas("CameraBubble", 20);
    bubble->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    bubble->worldCamera = camera;
    CoveredCanvas("OverlayDialog", 1);
    // It has no camera of its own but still ranks with the camera canvases: its order of 30 puts
    // it above the bubble's 20, and both lie under the overlay, whose order is 1.
    Canvas* waiting = CoveredCanvas("CameraPanelWithoutItsCamera", 30);
    waiting->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    Frame();
    EXPECT_EQ(DrawnCanvases(),
              (std::vector<std::string>{"CameraBubble", "CameraPanelWithoutItsCamera", "OverlayDialog"}));
    EXPECT_EQ(HitNames({360, 640}),
              (std::vector<std::string>{"OverlayDialog", "CameraPanelWithoutItsCamera", "CameraBubble"}));
}

} // namespace
