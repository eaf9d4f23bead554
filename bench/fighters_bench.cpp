// Ten alpaca fighters of the shipped template walking on the fighter test arena, against the same
// bodies and joints stepped by the physics world alone (at rest, and moved along the same paths), and
// against the fighters stepped standing, which parts the controllers' own cost from the cost of bodies
// in motion.
#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"

#include "engine/assets/Assets.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Instantiate.h"

#include "bench/support/ArenaScope.h"
#include "bench/support/Circling.h"
#include "bench/support/ShippedArena.h"
#include <algorithm>

#include <benchmark/benchmark.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kFighters = 10;
constexpr int kSteps = 500;
// Steps that bring a fresh arena past its first contacts and its fighters into their stride.
constexpr int kWarmUpSteps = 50;
constexpr float kStep = 0.02f;
// The template's ground speed.
constexpr float kWalkSpeed = 10;
// The arena's occupants; the bench brings its own.
const char* const kOccupants[] = {"Fighter",  "Rooster",  "Wolf",          "Ragdoll1",
                                  "Ragdoll2", "Ragdoll3", "RoleTestDriver"};

// The fighter test arena without its occupants, with ten set-up fighters in two rows of five.
bool BuildArena(std::vector<Zor::Role*>& fighters) {
    fighters.clear();
    if (!bench::OpenShippedContent("fighters", kStep)) {
        return false;
    }
    std::optional<nlohmann::json> scene = bench::ShippedArenaTree();
    auto prefab = Assets::LoadPrefab("Assets/ABData/Prefabs/Roles/VuroVir");
    if (!scene || !prefab) {
        return false;
    }
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& object : (*scene)["objects"]) {
        const std::string name = object.value("name", "");
        if (std::find(std::begin(kOccupants), std::end(kOccupants), name) == std::end(kOccupants)) {
            kept.push_back(object);
        }
    }
    (*scene)["objects"] = kept;
    if (!bench::BuildArena(*scene)) {
        return false;
    }
    for (int i = 0; i < kFighters; ++i) {
        const glm::vec3 at(-8 + 4.0f * static_cast<float>(i % 5), 0.02f, i < 5 ? -4.0f : 4.0f);
        GameObject* object = Instantiate(*prefab, at, glm::quat(1, 0, 0, 0));
        auto* role = object->GetComponent<Zor::Role>();
        if (!role) {
            return false;
        }
        role->Init(Zor::RoleType::MainPlayer, "VuroVir");
        fighters.push_back(role);
    }
    Physics::SyncTransforms();
    return true;
}

// What the fighters do while the world steps.
enum class Drive {
    // Their frame and physics steps run, as the spawning manager runs them, under move input.
    Walking,
    // Their steps run without move input.
    Standing,
    // Their steps do not run: the physics world steps their bodies and joints alone.
    None,
    // Their steps do not run; their root bodies are given the walking speed along the same turning
    // path, so the world steps the same bodies in the same motion without the controllers.
    RootVelocity,
};

// One frame of one physics step. Walking, every fighter's input turns a little each step.
void Frame(const std::vector<Zor::Role*>& fighters, Drive drive, int step) {
    for (size_t i = 0; i < fighters.size() && drive != Drive::None; ++i) {
        const glm::vec3 direction = bench::CirclingDirection(i, step, kStep);
        if (drive == Drive::RootVelocity) {
            Rigidbody* root = fighters[i]->rCurPosRoot->gameObject()->GetComponent<Rigidbody>();
            root->SetVelocity(direction * kWalkSpeed + glm::vec3(0, root->velocity().y, 0));
            continue;
        }
        if (drive == Drive::Walking) {
            fighters[i]->rInput->SetOuterInput(direction.x, direction.z);
        }
        fighters[i]->OnUpdate();
        fighters[i]->OnFixedUpdate();
    }
    Runtime::Get().Frame(kStep);
}

void RunArena(benchmark::State& state, Drive drive) {
    bench::ArenaScope scope;
    std::vector<Zor::Role*> fighters;
    for (auto _ : state) {
        state.PauseTiming();
        if (!BuildArena(fighters)) {
            state.SkipWithError("shipped content missing: build the shipped_content target");
            return;
        }
        for (int i = 0; i < kWarmUpSteps; ++i) {
            Frame(fighters, drive, i);
        }
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            Frame(fighters, drive, kWarmUpSteps + i);
        }
    }
    float lowest = 1e9f;
    for (const Zor::Role* fighter : fighters) {
        lowest = std::min(lowest, fighter->rCurPosRoot->position().y);
    }
    // A fighter that fell off would make the walking run cheaper; the counter shows it did not.
    state.counters["lowest_root"] = lowest;
    state.counters["per_step_us"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSteps,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_FightersWalking(benchmark::State& state) {
    RunArena(state, Drive::Walking);
}

void BM_FightersStanding(benchmark::State& state) {
    RunArena(state, Drive::Standing);
}

void BM_SameBodiesWithoutControllers(benchmark::State& state) {
    RunArena(state, Drive::None);
}

void BM_SameBodiesMovedWithoutControllers(benchmark::State& state) {
    RunArena(state, Drive::RootVelocity);
}

BENCHMARK(BM_FightersWalking)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FightersStanding)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SameBodiesWithoutControllers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SameBodiesMovedWithoutControllers)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
