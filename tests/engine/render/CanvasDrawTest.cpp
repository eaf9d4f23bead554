/*
 * Checks the canvas geometry that reaches the renderer in each frame. Tests build canvases, images
 * and masks with the helpers of the UI test scene, run a frame and read the last frame's list of
 * draws, whose index ranges point into shared vertex and index lists. From these they work out
 * where a draw lands, what clips it, which camera and target it uses and which material it
 * carries.
 */
#include "tests/engine/ui/UITestScene.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/RenderTexture.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RectMask2D.h"

#include <algorithm>
#include <glm/gtc/epsilon.hpp>

using namespace engine;

namespace {

// The canvas geometry each frame hands the renderer: where each batch lands and how it is drawn.
class CanvasDrawTest : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        Runtime::Get().AddSystem(&RenderSystem::Get());
    }
    // Refers to the renderer's latest frame, so its contents change when another frame or an
    // on-request render runs.
    static const UIGeometry& ui() { return RenderSystem::Get().lastFrame().ui; }
    // The lower-left and upper-right corners, in normalised device coordinates, of a draw's vertices.
    static std::pair<glm::vec2, glm::vec2> DeviceBounds(const UIDraw& draw) {
        // The bounds start inside out, so the first vertex replaces both corners.
        glm::vec2 lo(1e9f);
        glm::vec2 hi(-1e9f);
        // A draw owns a range of the index list, and each index then picks a vertex from the list
        // that all draws share.
        for (uint32_t i = draw.firstIndex; i < draw.firstIndex + draw.indexCount; ++i) {
            const glm::vec4 clip =
                draw.viewProjection * glm::vec4(ui().vertices[ui().indices[i]].position, 1);
            // Dividing by w turns clip coordinates into device coordinates, which matters for
            // perspective cameras.
            lo = glm::min(lo, glm::vec2(clip) / clip.w);
            hi = glm::max(hi, glm::vec2(clip) / clip.w);
        }
        return {lo, hi};
    }
    static Camera* MakeCamera(const char* name, glm::vec3 position) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        return object->AddComponent<Camera>();
    }
};

TEST_F(CanvasDrawTest, ScreenCanvasesDrawTheirPixelsOverTheWholeScreen) {
    // Positions count from the middle of the 720 x 1280 screen, (360, 640). The centre at (-260,
    // -540) is therefore pixel (100, 100), and the image covers 0 to 200 both ways.
    Canvas* canvas = MakeCanvas();
    // Lower left at the screen's corner, 200 pixels square.
    MakeImage(canvas, "Corner", {-260, -540}, {200, 200});
    Frame();

    ASSERT_EQ(ui().draws.size(), 1u);
    const UIDraw& draw = ui().draws[0];
    // Equal addresses show that the frame refers to the canvas system's own vertices and holds no
    // copy.
    EXPECT_EQ(ui().vertices.data(), CanvasSystem::Get().batches().vertices().data());
    EXPECT_EQ(ui().indices.size(), 6u);
    EXPECT_EQ(draw.viewport, glm::ivec4(0, 0, 720, 1280));
    EXPECT_EQ(draw.target, nullptr);
    EXPECT_FALSE(draw.clipped);
    EXPECT_EQ(draw.texture, nullptr);
    EXPECT_EQ(draw.material, nullptr);
    auto [lo, hi] = DeviceBounds(draw);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(lo, glm::vec2(-1), 1e-5f)));
    // Pixel 200 becomes 200 / 360 - 1, about -0.44, across and 200 / 640 - 1, about -0.69, up.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(hi, glm::vec2(200.0f / 360 - 1, 200.0f / 640 - 1), 1e-5f)));
}

TEST_F(CanvasDrawTest, MasksCutToTheWholePixelsTheyTouch) {
    Canvas* canvas = MakeCanvas();
    RectTransform* mask = MakeBox(canvas, "Mask", {0.5f, 0.25f}, {100, 100});
    mask->gameObject()->AddComponent<RectMask2D>();
    MakeImage(mask, "Inside", {0, 0}, {300, 300});
    // This image lies within the mask's area but is not its child, so clipping must follow the
    // hierarchy and not the position.
    MakeImage(canvas, "Outside", {0, 0}, {10, 10});
    Frame();

    ASSERT_EQ(ui().draws.size(), 2u);
    EXPECT_TRUE(ui().draws[0].clipped);
    // 310.5 to 410.5 across, 590.25 to 690.25 up.
    EXPECT_EQ(ui().draws[0].scissor, glm::ivec4(310, 590, 101, 101));
    EXPECT_FALSE(ui().draws[1].clipped);
}

TEST_F(CanvasDrawTest, WorldCanvasesDrawWithTheirCameraOrTheMainOne) {
    auto picture = std::make_shared<RenderTexture>(256, 128, 24);
    struct Case {
        const char* name;
        bool mainCamera;
        bool ownCamera;
        bool drawn;
    };
    const Case cases[] = {
        {"its own camera, into that camera's texture", true, true, true},
        {"the main camera", true, false, true},
        {"no camera at all", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a clean scene, so SetUp and TearDown run here in addition to the
        // pair the test framework calls. Both must bear being run repeatedly.
        SetUp();
        Camera* main = MakeCamera("Main Camera", {0, 2, -10});
        main->gameObject()->tag = "MainCamera";
        // An inactive camera counts as absent, so every case can create the same two cameras.
        main->gameObject()->SetActive(c.mainCamera);
        Camera* own = MakeCamera("Own", {5, 0, -5});
        own->SetTargetTexture(picture);
        own->gameObject()->SetActive(c.ownCamera);
        Canvas* canvas = MakeCanvas("World");
        canvas->renderMode = Canvas::RenderMode::WorldSpace;
        // Left unset otherwise, which makes the canvas fall back on the camera tagged MainCamera.
        if (c.ownCamera) {
            canvas->worldCamera = own;
        }
        MakeImage(canvas, "Sign", {0, 0}, {1, 1});
        Frame();

        ASSERT_EQ(ui().draws.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            const Camera* expected = c.ownCamera ? own : main;
            const UIDraw& draw = ui().draws[0];
            // Compared exactly, so the renderer has to multiply in this same order, projection
            // times view.
            EXPECT_EQ(draw.viewProjection, expected->projectionMatrix() * expected->worldToCameraMatrix());
            EXPECT_EQ(draw.viewport, expected->pixelRect());
            // The main camera has no texture, and a null target stands for the screen.
            EXPECT_EQ(draw.target, c.ownCamera ? picture.get() : nullptr);
        }
        TearDown();
    }
}

TEST_F(CanvasDrawTest, TheGrayscaleShaderMarksItsDraws) {
    auto gray = Material::Decode("Gray.mat", R"({ "shader": "UI/Grayscale" })");
    ASSERT_NE(gray, nullptr);
    EXPECT_TRUE(gray->drawState().grayscale);
    EXPECT_FALSE(Material().drawState().grayscale);

    Canvas* canvas = MakeCanvas();
    MakeImage(canvas, "Enabled", {-100, 0}, {50, 50});
    // The differing material gives this image a draw of its own. The draw holds a plain pointer to
    // it, so the material must live at least as long as the frame is read.
    MakeImage(canvas, "Disabled", {100, 0}, {50, 50})->material = gray;
    Frame();
    ASSERT_EQ(ui().draws.size(), 2u);
    EXPECT_EQ(ui().draws[0].material, nullptr);
    EXPECT_EQ(ui().draws[1].material, gray.get());
}

TEST_F(CanvasDrawTest, ACameraRenderedOnRequestDrawsNoCanvas) {
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas, "Panel", {0, 0}, {50, 50});
    Camera* camera = MakeCamera("Camera", {0, 0, -10});
    Frame();
    EXPECT_EQ(ui().draws.size(), 1u);
    // The request replaces the last frame, so the canvas draw counted just before is gone
    // afterwards.
    RenderSystem::Get().RenderCamera(*camera);
    EXPECT_TRUE(ui().draws.empty());
    EXPECT_TRUE(ui().vertices.empty());
}

} // namespace
