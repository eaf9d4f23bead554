/*
 * Tests what cameras contribute to a frame and how they map between world and screen. The first
 * group places cameras and cubes, runs a frame and reads the passes the render system gathered:
 * their order, their draws, their target and viewport. The second group runs the same geometric
 * checks over several views, taking points to the screen and back and turning screen points into
 * rays. Both share a fixture that resets the runtime and screen, and hooks the render system into
 * the frame loop.
 */
#include "engine/render/components/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/assets/Primitives.h"
#include "engine/render/assets/RenderTexture.h"
#include "engine/render/backend/NullRenderBackend.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Screen::Reset();
        // The render system is a shared instance that outlives each test; adding it to the fresh
        // runtime is what makes Frame fill passes().
        Runtime::Get().AddSystem(&RenderSystem::Get());
    }
    void TearDown() override {
        // A null backend brings back the default one. Without this, the backend that gathers no
        // camera passes would stay installed for later tests.
        RenderSystem::Get().SetBackend(nullptr);
        Runtime::Reset();
    }

    static Camera* MakeCamera(const char* name, float depth) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->depth = depth;
        return camera;
    }
    static MeshRenderer* MakeCube(const char* name, int layer) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMesh(Primitives::Get(PrimitiveType::Cube));
        return renderer;
    }
    // Reads the passes left by the latest frame, so a frame has to run first.
    static std::vector<std::string> PassOrder() {
        std::vector<std::string> names;
        for (const CameraPass& pass : RenderSystem::Get().passes()) {
            names.push_back(pass.camera->gameObject()->name);
        }
        return names;
    }
    // Matches by renderer address, so two cubes with the same mesh and layer are still told apart.
    static bool Draws(const CameraPass& pass, const Renderer* renderer) {
        for (const DrawCommand& draw : pass.draws) {
            if (draw.renderer == renderer) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(CameraTest, CamerasDrawInDepthOrderWithTiesInEnableOrder) {
    // The cameras are made out of depth order on purpose. Effects and Overlay tie at depth 2, and
    // Effects comes first because it was enabled first.
    MakeCamera("UI", 5);
    MakeCamera("Main", -1);
    MakeCamera("Effects", 2);
    MakeCamera("Overlay", 2);
    Camera* off = MakeCamera("Off", 0);
    // At depth 0 this camera would land between Main and Effects if it were wrongly drawn.
    off->SetEnabled(false);
    Runtime::Get().Frame(1.0f / 60);
    EXPECT_EQ(PassOrder(), (std::vector<std::string>{"Main", "Effects", "Overlay", "UI"}));

    // Now the component is on but its object is inactive, which must keep it out just the same.
    off->SetEnabled(true);
    off->gameObject()->SetActive(false);
    Runtime::Get().Frame(1.0f / 60);
    EXPECT_EQ(PassOrder().size(), 4u);
}

TEST_F(CameraTest, CullingMaskSelectsLayersAndOnlyActiveEnabledRenderersDraw) {
    Camera* all = MakeCamera("All", 0);
    Camera* onlyEight = MakeCamera("OnlyEight", 1);
    // Bit n of the mask stands for layer n: 1 << 8 is 256, which matches layer 8 and not layer 0,
    // whose bit is 1.
    onlyEight->cullingMask = 1 << 8;
    Camera* notEight = MakeCamera("NotEight", 2);
    // The complement has every bit set except bit 8, so layer 0 passes and layer 8 does not.
    notEight->cullingMask = ~(1 << 8);
    MeshRenderer* onEight = MakeCube("OnEight", 8);
    MeshRenderer* onDefault = MakeCube("OnDefault", 0);
    MeshRenderer* switchedOff = MakeCube("SwitchedOff", 0);
    switchedOff->enabled = false;
    MeshRenderer* inactive = MakeCube("Inactive", 0);
    inactive->gameObject()->SetActive(false);

    Runtime::Get().Frame(1.0f / 60);
    // Takes a copy, so the checks below read one fixed set of passes. Indices follow depth: 0 is
    // All, 1 is OnlyEight, 2 is NotEight.
    auto passes = RenderSystem::Get().passes();
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].camera, all);
    EXPECT_TRUE(Draws(passes[0], onEight));
    EXPECT_TRUE(Draws(passes[0], onDefault));
    EXPECT_TRUE(Draws(passes[1], onEight));
    EXPECT_FALSE(Draws(passes[1], onDefault));
    EXPECT_FALSE(Draws(passes[2], onEight));
    EXPECT_TRUE(Draws(passes[2], onDefault));
    for (const CameraPass& pass : passes) {
        EXPECT_FALSE(Draws(pass, switchedOff));
        EXPECT_FALSE(Draws(pass, inactive));
    }

    // The layer is read anew in each frame: once the cube moves to layer 0, the mask of 256 no
    // longer matches it.
    onEight->gameObject()->SetLayer(0);
    Runtime::Get().Frame(1.0f / 60);
    EXPECT_FALSE(Draws(RenderSystem::Get().passes()[1], onEight));
}

// The headless run's renderer leaves the cameras' draws out of its frames; a camera drawn on request
// still gets its pass, and the default null renderer, which tests read frames from, keeps them.
TEST_F(CameraTest, AHeadlessRunGathersNoCameraPassesButACameraDrawnOnRequestDoes) {
    Camera* camera = MakeCamera("Main", 0);
    MeshRenderer* cube = MakeCube("Cube", 0);
    RenderSystem::Get().SetBackend(std::make_unique<NullRenderBackend>(false));
    Runtime::Get().Frame(1.0f / 60);
    EXPECT_TRUE(RenderSystem::Get().passes().empty());
    // The frame left no passes, so the single pass found afterwards can come only from this call.
    RenderSystem::Get().RenderCamera(*camera);
    ASSERT_EQ(RenderSystem::Get().passes().size(), 1u);
    EXPECT_TRUE(Draws(RenderSystem::Get().passes()[0], cube));

    RenderSystem::Get().SetBackend(nullptr);
    Runtime::Get().Frame(1.0f / 60);
    ASSERT_EQ(RenderSystem::Get().passes().size(), 1u);
    EXPECT_TRUE(Draws(RenderSystem::Get().passes()[0], cube));
}

TEST_F(CameraTest, ATargetTextureSetsThePassTargetAndViewport) {
    Camera* camera = MakeCamera("Rig", 0);
    camera->SetTargetTexture(std::make_shared<RenderTexture>(256, 128, 16));
    // The rect is in fractions of the target: x starts at 0.5 * 256 = 128 and the width is 0.5 *
    // 256 = 128, while the height is the full 128.
    camera->rect = {0.5f, 0, 0.5f, 1};
    Runtime::Get().Frame(1.0f / 60);
    const CameraPass& pass = RenderSystem::Get().passes()[0];
    EXPECT_EQ(pass.target, camera->targetTexture().get());
    EXPECT_EQ(pass.viewport, glm::ivec4(128, 0, 128, 128));
}

// One camera set-up for the parameterised tests; the name labels the test and its failure
// messages.
struct ViewCase {
    const char* name;
    bool orthographic;
    glm::vec4 rect;
    int targetWidth; // 0: the screen
    glm::vec3 cameraPosition;
    glm::vec3 cameraEuler;
};

class WorldToScreenTest : public CameraTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    static Camera* MakeViewCamera(const ViewCase& view) {
        Camera* camera = MakeCamera("Camera", 0);
        camera->orthographic = view.orthographic;
        camera->rect = view.rect;
        // Textures are made half as high as they are wide, so a width of 256 gives 256 x 128.
        if (view.targetWidth > 0) {
            camera->SetTargetTexture(
                std::make_shared<RenderTexture>(view.targetWidth, view.targetWidth / 2, 24));
        }
        camera->transform()->SetPosition(view.cameraPosition);
        camera->transform()->SetEulerAngles(view.cameraEuler);
        return camera;
    }
    // Points in front of the camera, in its own space.
    static inline const glm::vec3 kOffsets[] = {{0, 0, 5}, {1.5f, -2, 12}, {-3, 1, 40}};
};

TEST_P(WorldToScreenTest, ScreenPointsMapBackToTheSameWorldPoints) {
    const ViewCase& view = GetParam();
    Camera* camera = MakeViewCamera(view);

    for (glm::vec3 offset : kOffsets) {
        // The camera is not scaled, so an offset's z is also its distance along the view direction
        // in world units.
        glm::vec3 world = camera->transform()->TransformPoint(offset);
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        // The z of a screen point is that distance, not a 0 to 1 depth value. ScreenToWorldPoint
        // needs it to choose a point along the line of sight.
        EXPECT_NEAR(screen.z, offset.z, 1e-3f);
        glm::vec3 back = camera->ScreenToWorldPoint(screen);
        // The tolerance grows with distance, from 0.005 at 5 units to 0.04 at 40, as rounding
        // errors do.
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f * offset.z) << view.name;
    }
    // The point straight ahead lands in the middle of the viewport.
    glm::vec3 ahead = camera->transform()->position() + camera->transform()->forward() * 10.0f;
    // The rect holds x, y, width and height in pixels. For a camera filling the 256 x 128 texture
    // the middle is (128, 64).
    glm::ivec4 r = camera->pixelRect();
    glm::vec3 middle = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(middle.x, r.x + r.z * 0.5f, 1e-2f);
    EXPECT_NEAR(middle.y, r.y + r.w * 0.5f, 1e-2f);
    // Up in the world is up on the screen, right is right.
    glm::vec3 upward = camera->WorldToScreenPoint(ahead + camera->transform()->up());
    glm::vec3 rightward = camera->WorldToScreenPoint(ahead + camera->transform()->right());
    // Guards against a mirrored or upside-down projection, which would pass the round trip above
    // because both directions would flip alike.
    EXPECT_GT(upward.y, middle.y);
    EXPECT_GT(rightward.x, middle.x);
}

TEST_P(WorldToScreenTest, ScreenPointsBecomeRaysThatMeetPlanesWhereTheirPointsAreSeen) {
    const ViewCase& view = GetParam();
    Camera* camera = MakeViewCamera(view);
    const Transform& pose = *camera->transform();
    // A plane turned away from the view, so the ray meets it at a slant.
    const glm::vec3 normal = glm::normalize(pose.forward() + pose.right() * 0.5f + pose.up() * 0.3f);

    for (glm::vec3 offset : kOffsets) {
        const glm::vec3 world = pose.TransformPoint(offset);
        // Cutting the screen point down to two components drops its depth, so the ray is built
        // from the pixel position alone.
        const Ray ray = camera->ScreenPointToRay(glm::vec2(camera->WorldToScreenPoint(world)));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        EXPECT_GT(glm::dot(ray.direction, pose.forward()), 0.0f);
        // The ray starts on the near plane, not at the camera's position, so its origin has the
        // near plane's depth.
        EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane, 1e-3f) << view.name;
        // Solves for where the ray crosses the plane through world: the offset along the normal
        // divided by the ray's speed along it. The divisor stays clear of zero; for a ray straight
        // ahead it is 1 / sqrt(1 + 0.25 + 0.09), about 0.86.
        const float distance = glm::dot(world - ray.origin, normal) / glm::dot(ray.direction, normal);
        EXPECT_NEAR(glm::distance(ray.GetPoint(distance), world), 0.0f, 1e-3f * offset.z) << view.name;
        if (view.orthographic) {
            // For two unit vectors a dot product of 1 means the same direction: orthographic rays
            // all run parallel to the view.
            EXPECT_NEAR(glm::dot(ray.direction, pose.forward()), 1.0f, 1e-5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, WorldToScreenTest,
    ::testing::Values(ViewCase{"perspective", false, {0, 0, 1, 1}, 0, {0, 8, -10}, {35, 0, 0}},
                      ViewCase{"viewport", false, {0.25f, 0.5f, 0.5f, 0.5f}, 0, {3, 1, 2}, {0, 90, 0}},
                      ViewCase{"ortho", true, {0, 0, 1, 1}, 0, {0, 0, 0}, {10, -30, 0}},
                      ViewCase{"texture", false, {0, 0, 1, 1}, 256, {-100, 10000, 0}, {0, 180, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
