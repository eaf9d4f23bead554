/*
 * Tests which meshes a camera pass draws, at what level of detail, in what order and in which
 * batches. Each test places primitives before one camera, runs a frame and reads the pass: a flat
 * list of draws plus batches that mark ranges of it. Opaque draws are grouped by mesh and state
 * and go nearest first, while blended ones keep their back-to-front order even if that splits a
 * group. The last tests look at the meshes themselves, at their coarser versions and their bounds.
 */
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Mesh.h"
#include "engine/render/assets/Primitives.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One camera at (0, 0, -10) looking down +Z over a 1280 x 720 window, and the meshes it sees.
class DrawBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Screen::Reset();
        Runtime::Get().AddSystem(&RenderSystem::Get());
        GameObject* object = GameObject::Create("Camera");
        object->transform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
    }
    void TearDown() override { Runtime::Reset(); }

    // Makes a new material on each call, so draws that share a batch do so because their state
    // agrees, not because they share a material object.
    static std::shared_ptr<Material> Colored(const Color& color) {
        auto material = std::make_shared<Material>();
        material->SetColor(color);
        return material;
    }
    // Objects of one shape share the mesh that Primitives hands out, which is what lets them fall
    // into one batch.
    static MeshRenderer* Place(const char* name, PrimitiveType shape,
                               const std::shared_ptr<Material>& material, const glm::vec3& position,
                               float scale = 1) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->transform()->SetLocalScale(glm::vec3(scale));
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMesh(Primitives::Get(shape));
        renderer->SetSharedMaterial(material);
        return renderer;
    }
    // Runs a frame and returns a reference into the render system, so the pass should be read
    // before another frame runs. The fixture's single camera makes index 0 the right one.
    static const CameraPass& Drawn() {
        Runtime::Get().Frame(1.0f / 60);
        return RenderSystem::Get().passes()[0];
    }
    // The names of the renderers of each batch, in drawing order.
    static std::vector<std::vector<std::string>> Batches(const CameraPass& pass) {
        std::vector<std::vector<std::string>> out;
        for (const DrawBatch& batch : pass.batches) {
            std::vector<std::string>& names = out.emplace_back();
            // A batch covers the draws from first up to, but not including, first + count.
            for (size_t i = batch.first; i < batch.first + batch.count; ++i) {
                names.push_back(pass.draws[i].renderer->gameObject()->name);
            }
        }
        return out;
    }
    // Null means the renderer was left out of the pass.
    static const DrawCommand* DrawOf(const CameraPass& pass, const Renderer* renderer) {
        for (const DrawCommand& draw : pass.draws) {
            if (draw.renderer == renderer) {
                return &draw;
            }
        }
        return nullptr;
    }

    Camera* camera = nullptr;
};

TEST_F(DrawBatchTest, DrawsOfOneMeshAndStateGoTogetherWhateverTheirColoursNearestFirst) {
    // With the camera at z = -10, the depths are GreenNear 10, BlueMiddle 12, Ball 13 and RedFar
    // 16. RedFar still goes before Ball, because joining the other cubes counts for more than its
    // depth.
    Place("RedFar", PrimitiveType::Cube, Colored({1, 0, 0, 1}), {0, 0, 6});
    Place("Ball", PrimitiveType::Sphere, Colored({1, 1, 1, 1}), {0, 0, 3});
    Place("GreenNear", PrimitiveType::Cube, Colored({0, 1, 0, 1}), {1, 0, 0});
    Place("BlueMiddle", PrimitiveType::Cube, Colored({0, 0, 1, 1}), {-1, 0, 2});

    const CameraPass& pass = Drawn();
    EXPECT_EQ(Batches(pass),
              (std::vector<std::vector<std::string>>{{"GreenNear", "BlueMiddle", "RedFar"}, {"Ball"}}));
    // Each draw keeps its own colour.
    EXPECT_EQ(pass.draws[pass.batches[0].first].state.baseColor, Color(0, 1, 0, 1));
}

TEST_F(DrawBatchTest, BlendedDrawsStayBackToFrontAndDrawTogetherOnlyWhereTheyFollowEachOther) {
    auto glass = Colored({1, 1, 1, 0.5f});
    glass->ApplyMode("Fade");
    auto smoke = Colored({0.5f, 0.5f, 0.5f, 0.5f});
    smoke->ApplyMode("Fade");
    // The depths are Wall 30, GlassFar 18, SmokeBox 16, SmokeBall 14 and GlassNear 12, so the
    // blended ones are listed here from back to front.
    Place("Wall", PrimitiveType::Cube, Colored({1, 1, 1, 1}), {0, 0, 20});
    Place("GlassFar", PrimitiveType::Cube, glass, {0, 0, 8});
    Place("SmokeBox", PrimitiveType::Cube, smoke, {0, 0, 6});
    Place("SmokeBall", PrimitiveType::Sphere, smoke, {0, 0, 4});
    Place("GlassNear", PrimitiveType::Cube, glass, {0, 0, 2});

    // GlassFar and SmokeBox are neighbours with the same mesh, so they share a draw despite their
    // colours. GlassNear has that mesh too, but SmokeBall lies between; pulling it forward would
    // blend it in the wrong order.
    EXPECT_EQ(Batches(Drawn()), (std::vector<std::vector<std::string>>{
                                    {"Wall"}, {"GlassFar", "SmokeBox"}, {"SmokeBall"}, {"GlassNear"}}));
}

TEST_F(DrawBatchTest, OpaqueQueueDrawsThatLeaveDepthAloneKeepTheirOrderAfterTheOnesThatWriteIt) {
    auto decal = Colored({1, 1, 1, 1});
    // The decal stays opaque and merely stops writing depth, so nearest-first sorting has no
    // benefit for it and its order among its like must hold.
    decal->SetFloat("_ZWrite", 0);
    Place("DecalA", PrimitiveType::Quad, decal, {0, 0, 5});
    Place("Floor", PrimitiveType::Cube, Colored({1, 1, 1, 1}), {0, 0, 9});
    Place("DecalB", PrimitiveType::Quad, decal, {0, 0, 1});
    Place("Box", PrimitiveType::Cube, Colored({1, 0, 0, 1}), {0, 0, 3});

    // Box at depth 13 comes before Floor at 19, sorted by nearness. DecalB at 11 is nearer than
    // DecalA at 15 yet stays second, because it was placed second.
    const CameraPass& pass = Drawn();
    // The two decals have one key and follow each other, so they are one draw, in the order gathered.
    EXPECT_EQ(Batches(pass), (std::vector<std::vector<std::string>>{{"Box", "Floor"}, {"DecalA", "DecalB"}}));
}

TEST_F(DrawBatchTest, OnlyWhatReachesIntoTheViewIsDrawn) {
    // Culling goes by a mesh's extent and not its centre, which the scaled cases show.
    // JustOverTheLeftEdge has its centre at -21.5, outside the edge at 20.5, but at scale 4 it
    // reaches back in. LargeBeyondTheFarPlane does the same in depth, where the unscaled sphere at
    // the same spot is dropped.
    struct Case {
        const char* name;
        glm::vec3 position;
        float scale;
        bool drawn;
    };
    // The view is 60 degrees high and 16:9 wide: at 20 units ahead it spans about +-11.5 up and +-20.5
    // across.
    const Case cases[] = {
        {"Ahead", {0, 0, 10}, 1, true},
        {"Behind", {0, 0, -15}, 1, false},
        {"AroundTheCamera", {0, 0, -10}, 1, true},
        {"FarLeft", {-30, 0, 10}, 1, false},
        {"JustOverTheLeftEdge", {-21.5f, 0, 10}, 4, true},
        {"AboveTheTop", {0, 20, 10}, 1, false},
        {"BeyondTheFarPlane", {0, 0, 1000}, 1, false},
        {"LargeBeyondTheFarPlane", {0, 0, 1000}, 30, true},
    };
    // Filled in the order of the cases, so one index serves both lists below.
    std::vector<MeshRenderer*> renderers;
    for (const Case& c : cases) {
        renderers.push_back(Place(c.name, PrimitiveType::Sphere, Colored({1, 1, 1, 1}), c.position, c.scale));
    }
    const CameraPass& pass = Drawn();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(DrawOf(pass, renderers[i]) != nullptr, cases[i].drawn) << cases[i].name;
    }
}

TEST_F(DrawBatchTest, RoundPrimitivesHaveTheTrianglesTheirSizeOnScreenNeeds) {
    const std::shared_ptr<Mesh> sphere = Primitives::Get(PrimitiveType::Sphere);
    // The spheres are 3, 40 and 210 units away. In a 60 degree view 720 pixels high, one unit of
    // the mesh covers about 416 pixels for the near one, with its scale of 2, then about 16 and 3.
    MeshRenderer* near = Place("Near", PrimitiveType::Sphere, Colored({1, 1, 1, 1}), {0, 0, -7}, 2);
    MeshRenderer* middle = Place("Middle", PrimitiveType::Sphere, Colored({1, 1, 1, 1}), {0, 0, 30});
    MeshRenderer* far = Place("Far", PrimitiveType::Sphere, Colored({1, 1, 1, 1}), {0, 0, 200});
    MeshRenderer* box = Place("Box", PrimitiveType::Cube, Colored({1, 1, 1, 1}), {0, 0, 200});

    const CameraPass& pass = Drawn();
    auto triangles = [&pass](const Renderer* renderer) {
        return DrawOf(pass, renderer)->mesh->triangles.size();
    };
    EXPECT_EQ(DrawOf(pass, near)->mesh, sphere.get());
    EXPECT_LT(triangles(middle), sphere->triangles.size());
    EXPECT_LT(triangles(far), triangles(middle));
    // A cube keeps its full mesh however small it appears, at the same distance as the far sphere.
    EXPECT_EQ(DrawOf(pass, box)->mesh, Primitives::Get(PrimitiveType::Cube).get());
}

// Wherever a coarser sphere, capsule or cylinder is drawn, its outline keeps within half a pixel of the
// true circle: the polygon of its equator, of n sides, falls inside the circle by r (1 - cos(pi / n)).
TEST_F(DrawBatchTest, ACoarserRoundPrimitiveKeepsItsOutlineWithinHalfAPixel) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const std::shared_ptr<Mesh> finest = Primitives::Get(type);
        ASSERT_FALSE(finest->coarser.empty());
        float lastPixels = 0;
        size_t lastTriangles = 0;
        // The coarser meshes must be listed from coarsest to finest, with both the pixel limit and
        // the triangle count rising at each step.
        for (const Mesh::Detail& detail : finest->coarser) {
            EXPECT_GT(detail.maxPixelsPerUnit, lastPixels);
            EXPECT_GT(detail.mesh->triangles.size(), lastTriangles);
            // The limit is inclusive: exactly at it, this mesh is still the one chosen.
            EXPECT_EQ(&finest->ForPixelsPerUnit(detail.maxPixelsPerUnit), detail.mesh.get());
            lastPixels = detail.maxPixelsPerUnit;
            lastTriangles = detail.mesh->triangles.size();
            // The corners of the widest ring around the axis, the seam's repeat counted once.
            float widest = 0;
            for (const glm::vec3& vertex : detail.mesh->vertices) {
                widest = std::max(widest, glm::length(glm::vec2(vertex.x, vertex.z)));
            }
            std::set<std::pair<long, long>> ring;
            for (const glm::vec3& vertex : detail.mesh->vertices) {
                // Height is ignored, so rings stacked along the axis, as on a cylinder, fall onto
                // the same points.
                if (glm::length(glm::vec2(vertex.x, vertex.z)) > widest - 1e-5f) {
                    // Rounding to a ten-thousandth of a unit makes nearly equal corners one entry
                    // in the set, leaving one entry for each side of the polygon.
                    ring.emplace(std::lround(vertex.x * 1e4f), std::lround(vertex.z * 1e4f));
                }
            }
            const auto sides = static_cast<float>(ring.size());
            // For a radius of 0.5 and 8 sides this is 0.5 * (1 - cos(22.5 degrees)), about 0.038
            // units. Such a mesh could be used up to about 13 pixels per unit before the gap
            // passes half a pixel.
            const float sag = widest * (1 - std::cos(glm::pi<float>() / sides));
            EXPECT_LE(sag * detail.maxPixelsPerUnit, 0.5f) << sides << " sides";
        }
        EXPECT_GT(finest->triangles.size(), lastTriangles);
        // Past the last limit no coarser mesh will do, and the finest one answers for itself.
        EXPECT_EQ(&finest->ForPixelsPerUnit(lastPixels * 2), finest.get());
    }
}

TEST_F(DrawBatchTest, AMeshsBoundsFollowItsVertices) {
    Mesh mesh;
    // A mesh without vertices has bounds of no size, not inverted or undefined ones.
    EXPECT_EQ(mesh.bounds().extents, glm::vec3(0.0f));
    mesh.vertices = {{-1, 2, 0}, {3, 4, -2}};
    // The vertices are assigned straight to a field after the bounds have already been asked for,
    // so the mesh has to be told that they changed.
    mesh.MarkChanged();
    EXPECT_EQ(mesh.bounds().center, glm::vec3(1, 3, -1));
    // Extents are half sizes: x runs from -1 to 3, which gives centre 1 and extent 2, while y and
    // z each span 2 and give 1.
    EXPECT_EQ(mesh.bounds().extents, glm::vec3(2, 1, 1));
}

} // namespace
