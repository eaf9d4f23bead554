/*
 * Checks what the bake makes of a scene's colliders and settings, what it refuses and with which
 * log line, and how the baked bytes are loaded. The tests change the arena or its settings, bake,
 * and then either sample the loaded mesh or look for text in the captured log. The last test ships
 * baked bytes through an in-memory asset source, to follow a mesh through scene changes.
 */
#include "NavArena.h"

#include "../core/LogCapture.h"

#include "tests/engine/assets/MemorySource.h"

#include "engine/assets/Assets.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>

namespace {

using engine::NavMesh;
using engine::NavMeshHit;

class NavMeshBakeTest : public NavArena {};

TEST_F(NavMeshBakeTest, TheSameSceneBakesToTheSameBytes) {
    const std::optional<std::string> first = Bake();
    const std::optional<std::string> second = Bake();
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(first->empty());
    EXPECT_EQ(*first, *second);
}

// Only the Wall layer is walkable here, so the floor, on the Ground layer, drops out. The three
// added boxes have the same size and height and their tops at y 0.5 + 0.5 = 1; they differ only in
// the Rigidbody and the trigger flag. Sampling close to y 1 with a reach of 0.5 m keeps any
// surface at y 0 from answering for them.
TEST_F(NavMeshBakeTest, OnlyStaticSolidCollidersOfWalkableLayersAreWalkable) {
    settings->walkableLayers = {"Wall"};
    Box("Stage", kWall, {-5, 0.5f, 5}, {4, 1, 4});
    Box("Crate", kWall, {-5, 0.5f, -5}, {4, 1, 4})->AddComponent<engine::Rigidbody>();
    Box("Zone", kWall, {5, 0.5f, 5}, {4, 1, 4})->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    BakeAndLoad();
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 1.1f, 5}, hit, 0.5f, NavMesh::AllAreas)) << "the stage";
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, -5}, hit, 0.5f, NavMesh::AllAreas)) << "the floor";
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 1.05f, -5}, hit, 0.5f, NavMesh::AllAreas)) << "a moving crate";
    EXPECT_FALSE(NavMesh::SamplePosition({5, 1.05f, 5}, hit, 0.5f, NavMesh::AllAreas)) << "a trigger";
}

// Samples from the foot of each collider, so the nearest mesh point lies just outside the hole it
// cuts. That point must be at least 0.3 m beyond the collider's radius, 1 + 0.3 for the sphere and
// 0.5 + 0.3 for the capsule, because the mesh also keeps clear of walls by the agent's radius.
// Height is left out of the distance.
TEST_F(NavMeshBakeTest, RoundStaticCollidersCarveTheMeshAsTheirBoxes) {
    engine::GameObject* pillar = Placed("Pillar", kWall, {-5, 1, 5});
    pillar->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
    engine::GameObject* post = Placed("Post", kWall, {5, 1, -5});
    post->AddComponent<engine::CapsuleCollider>()->SetRadius(0.5f);
    BakeAndLoad();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({-5, 0, 5}, hit, 3.0f, NavMesh::AllAreas));
    EXPECT_GE(glm::distance(glm::vec2(hit.position.x, hit.position.z), glm::vec2(-5, 5)), 1.3f)
        << "the sphere";
    ASSERT_TRUE(NavMesh::SamplePosition({5, 0, -5}, hit, 3.0f, NavMesh::AllAreas));
    EXPECT_GE(glm::distance(glm::vec2(hit.position.x, hit.position.z), glm::vec2(5, -5)), 0.8f)
        << "the capsule";
}

TEST_F(NavMeshBakeTest, SceneWithoutSettingsOrWalkablePlaceHasNoMesh) {
    LogCapture log;
    settings->walkableLayers = {"NoSuchLayer"};
    EXPECT_FALSE(Bake().has_value());
    EXPECT_TRUE(log.Contains("NoSuchLayer"));
    EXPECT_TRUE(log.Contains("no place is walkable"));
    // Empties the scene, so the settings pointer of the fixture must not be used from here on.
    engine::Runtime::Reset();
    EXPECT_EQ(engine::NavMeshSceneBake::FindSettings(engine::Runtime::Get().activeScene()), nullptr);
}

// Each bad value is put right before the next is set, so that every refusal has a single cause.
TEST_F(NavMeshBakeTest, SettingsThatMakeNoSenseBakeNothing) {
    LogCapture log;
    settings->build.cellSize = 0;
    EXPECT_FALSE(Bake().has_value());
    settings->build.cellSize = 0.2f;
    settings->build.agentSlope = 95;
    EXPECT_FALSE(Bake().has_value());
    EXPECT_TRUE(log.Contains("the slope"));
    settings->build.agentSlope = 45;
    settings->build.cellSize = 0.001f;
    EXPECT_FALSE(Bake().has_value()) << "twenty thousand cells a side";
    EXPECT_TRUE(log.Contains("too large for a cell size"));
}

// Recast counts these sizes in whole cells: each value below is refused with a line saying which,
// before any is turned into an int it would not fit.
TEST_F(NavMeshBakeTest, SettingsPastWhatTheGridCountsAreRefusedWithAClearLine) {
    struct Case {
        const char* what;
        std::function<void(engine::NavMeshBuildSettings&)> change;
        const char* line;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"a cell height of 1e-30", [](auto& s) { s.cellHeight = 1e-30f; },
         "the cell size 0.2 m and height 1e-30 m"},
        {"a cell size of 1e-30", [](auto& s) { s.cellSize = 1e-30f; }, "the cell size 1e-30 m"},
        {"a cell size that is no number", [nan](auto& s) { s.cellSize = nan; }, "the cell size nan m"},
        {"an endless cell height", [inf](auto& s) { s.cellHeight = inf; },
         "the cell size 0.2 m and height inf m"},
        {"an agent height of 1e30", [](auto& s) { s.agentHeight = 1e30f; }, "the agent height 1e+30 m"},
        {"an agent 9000 cells tall", [](auto& s) { s.agentHeight = 900.0f; },
         "the agent height 900 m and climb 0.4 m must be positive and at most 8191 cells of 0.1 m"},
        {"an endless climb", [inf](auto& s) { s.agentClimb = inf; }, "the agent height 2 m and climb inf m"},
        {"a climb that is no number", [nan](auto& s) { s.agentClimb = nan; },
         "the agent height 2 m and climb nan m"},
        {"an agent radius of 1e30", [](auto& s) { s.agentRadius = 1e30f; }, "the agent radius 1e+30 m"},
        {"an agent radius of 200 cells", [](auto& s) { s.agentRadius = 40.0f; },
         "the agent radius 40 m must be positive and at most 127 cells of 0.2 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::NavMeshBuildSettings kept = settings->build;
        c.change(settings->build);
        // A new capture for each case, so that a line logged for an earlier one cannot satisfy
        // this check.
        LogCapture log;
        EXPECT_FALSE(Bake().has_value());
        EXPECT_TRUE(log.Contains(std::string("navigation: the mesh could not be baked: ") + c.line))
            << (log.lines.empty() ? "" : log.lines.front());
        // Puts all settings back, so the changes do not add up from case to case.
        settings->build = kept;
    }
}

TEST_F(NavMeshBakeTest, GeometryFarOffOrFarTallerThanTheGridIsRefused) {
    LogCapture log;
    // At 0.2 m a cell, 3e9 m is 1.5e10 cells, far past the largest int of about 2.1e9.
    Box("Far", kGround, {3e9f, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(Bake().has_value());
    EXPECT_TRUE(log.Contains("the scene is too large for a cell size"));
    engine::Destroy(engine::GameObject::Find("Far"));
    // Runs a frame after the Destroy so that the far box is gone; were it still there, the next
    // bake would again be refused for its width and not for its height.
    engine::Runtime::Get().Frame(0.02f);
    // The box lies straight below the arena, so only the height grows: 3e9 m / 0.1 m = 3e10 cells.
    Box("Deep", kWall, {0, -3e9f, 0}, {1, 1, 1});
    EXPECT_FALSE(Bake().has_value());
    EXPECT_TRUE(log.Contains("the scene is too tall for a cell height of 0.1 m"));
}

TEST_F(NavMeshBakeTest, BytesThatAreNoMeshLeaveNoneWithAnErrorLine) {
    const std::optional<std::string> bytes = Bake();
    ASSERT_TRUE(bytes.has_value());
    LogCapture log;
    for (const std::string& bad : {std::string(), std::string("navmesh"), bytes->substr(0, bytes->size() - 4),
                                   *bytes + "tail", std::string(bytes->size(), '\0')}) {
        // Loads a good mesh before each bad one, which shows that a refusal also drops the mesh
        // that was there.
        ASSERT_TRUE(NavMesh::SetNavMeshData(*bytes));
        EXPECT_FALSE(NavMesh::SetNavMeshData(bad)) << bad.size();
        EXPECT_FALSE(NavMesh::HasMesh()) << bad.size();
    }
    EXPECT_TRUE(log.Contains("are no navigation mesh"));
}

constexpr const char* kEmptyScene = R"({"objects": []})";

// The mesh is looked up under a name made from the scene's name. Arena has such an entry and Home
// has none, so going from one to the other must end without a mesh.
TEST_F(NavMeshBakeTest, ASceneLoadsTheMeshShippedBesideItOrNone) {
    const std::optional<std::string> bytes = Bake();
    ASSERT_TRUE(bytes.has_value());
    auto scenes = std::make_unique<engine::MemorySource>();
    scenes->scenes = {
        {"Arena", kEmptyScene}, {NavMesh::MeshAssetName("Arena"), *bytes}, {"Home", kEmptyScene}};
    engine::Assets::SetSource(std::move(scenes));
    engine::SceneManager::LoadScene("Arena");
    engine::Runtime::Get().Frame(0.02f);
    EXPECT_TRUE(NavMesh::HasMesh());
    engine::SceneManager::LoadScene("Home");
    engine::Runtime::Get().Frame(0.02f);
    EXPECT_FALSE(NavMesh::HasMesh()) << "the mesh of the scene before goes";
    // The fixture's Reset does not touch the asset source, so it is taken out here to keep it from
    // later tests.
    engine::Assets::SetSource(nullptr);
}

} // namespace
