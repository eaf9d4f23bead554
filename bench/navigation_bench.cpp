// Path queries on baked arenas: one iteration is 1,000 queries between fixed pairs of points, on the
// shipped test arena and on a harder one full of pillars and long walls.
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshSceneBake.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Instantiate.h"
#include "tests/engine/physics/ContentSource.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Two arenas are baked into serialized navmesh strings, one from boxes laid out in code and one
// from an instantiated prefab. RunQueries installs such a string as the navmesh data, draws its
// point pairs from that mesh, times the path calculations and removes the data again. The data
// must be set before the points are sampled, because sampling reads the installed mesh. A third
// benchmark times the bake of the box arena alone and installs nothing.
constexpr int kQueries = 1000;
constexpr float kHalfArena = 30.0f;

// A 60 m floor closed by walls, with rows of pillars and two long walls across it to walk round.
std::optional<std::string> BakePillaredArena() {
    // Boxes are given by centre and full size: the floor, centred at y -0.5 and 1 high, has its
    // top at y 0, and walls centred at 1.5 and 3 high stand on it.
    NavMeshGeometry geometry;
    const glm::mat4 world(1.0f);
    geometry.AddBox(world, {0, -0.5f, 0}, {2 * kHalfArena, 1, 2 * kHalfArena}, true);
    for (int side = -1; side <= 1; side += 2) {
        geometry.AddBox(world, {side * (kHalfArena + 0.5f), 1.5f, 0}, {1, 3, 2 * kHalfArena}, false);
        geometry.AddBox(world, {0, 1.5f, side * (kHalfArena + 0.5f)}, {2 * kHalfArena, 3, 1}, false);
        // For side 1 the wall spans x -12 to 28 at z 10, for side -1 x -28 to 12 at z -10. The
        // wide gaps thus lie at opposite ends, and a path across both walls has to wind.
        geometry.AddBox(world, {side * 8.0f, 1.5f, side * 10.0f}, {40, 3, 1}, false);
    }
    for (int x = -20; x <= 20; x += 10) {
        // Rows at z -25, -15, -5, 5, 15 and 25 miss the long walls at z 10 and -10; five columns
        // make 30 pillars.
        for (int z = -25; z <= 25; z += 10) {
            geometry.AddBox(world, {x, 1.5f, z}, {1.5f, 3, 1.5f}, false);
        }
    }
    return NavMeshBaker::Bake(geometry, NavMeshBuildSettings{});
}

// Seeded pairs of points on the mesh, spread over the whole arena.
std::vector<std::pair<glm::vec3, glm::vec3>> QueryPairs() {
    // Needs navmesh data already set, since the loop below ends only once enough samples have hit
    // the mesh.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-kHalfArena + 1, kHalfArena - 1);
    std::vector<glm::vec3> points;
    while (points.size() < 2 * kQueries) {
        NavMeshHit hit;
        // Braces evaluate x before z, so the seed gives the same points on every run. A place with
        // no mesh within 1 m is dropped and drawn again.
        if (NavMesh::SamplePosition({coordinate(random), 0, coordinate(random)}, hit, 1.0f,
                                    NavMesh::AllAreas)) {
            points.push_back(hit.position);
        }
    }
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
    for (size_t i = 0; i < points.size(); i += 2) {
        pairs.emplace_back(points[i], points[i + 1]);
    }
    return pairs;
}

// The shipped test arena, baked as a scene of it would be.
std::optional<std::string> BakeTestArena() {
    Log::SetQuiet(true);
    Runtime::Reset();
    PhysicsWorld::Reset();
    LayerMask::ResetNames();
    Assets::SetSource(std::make_unique<ContentSource>());
    std::shared_ptr<const Prefab> arena = Physics::LoadSettings("Assets/ABData/Settings/Physics.json")
                                              ? Assets::LoadPrefab("Assets/ABData/Prefabs/Test/TestArena")
                                              : nullptr;
    std::optional<std::string> mesh;
    // The bake reads the live scene, so it comes before the resets; the returned string outlives
    // them. The cleanup runs after a failed load too.
    if (arena && Instantiate(*arena)) {
        const auto* settings = GameObject::Create("Navigation")->AddComponent<NavMeshSettings>();
        mesh = NavMeshSceneBake::Bake(Runtime::Get().activeScene(), *settings);
    }
    Runtime::Reset();
    PhysicsWorld::Reset();
    Assets::SetSource(nullptr);
    return mesh;
}

void RunQueries(benchmark::State& state, const std::optional<std::string>& mesh) {
    if (!mesh || !NavMesh::SetNavMeshData(*mesh)) {
        state.SkipWithError("the arena did not bake");
        return;
    }
    const std::vector<std::pair<glm::vec3, glm::vec3>> pairs = QueryPairs();
    NavMeshPath path;
    // Reserved once and reused by every query, which keeps growth of the corner buffer out of most
    // timings.
    path.corners.reserve(256);
    int complete = 0;
    for (auto _ : state) {
        // Restarted each iteration, so the counter reports one pass, from 0 to 1,000, however many
        // iterations run.
        complete = 0;
        for (const auto& [from, to] : pairs) {
            NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path);
            complete += path.status == NavMeshPathStatus::PathComplete;
            benchmark::DoNotOptimize(path.corners.data());
        }
    }
    state.counters["complete"] = complete;
    state.SetItemsProcessed(state.iterations() * kQueries);
    NavMesh::RemoveAllNavMeshData();
}

void BM_ThousandPathQueriesOnTheTestArena(benchmark::State& state) {
    // The bake is an argument, finished before the timed loop starts.
    RunQueries(state, BakeTestArena());
}
BENCHMARK(BM_ThousandPathQueriesOnTheTestArena)->Unit(benchmark::kMillisecond);

void BM_ThousandPathQueriesAroundPillars(benchmark::State& state) {
    RunQueries(state, BakePillaredArena());
}
BENCHMARK(BM_ThousandPathQueriesAroundPillars)->Unit(benchmark::kMillisecond);

void BM_BakePillaredArena(benchmark::State& state) {
    for (auto _ : state) {
        // Gathering the boxes is timed together with the bake.
        benchmark::DoNotOptimize(BakePillaredArena());
    }
}
BENCHMARK(BM_BakePillaredArena)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
