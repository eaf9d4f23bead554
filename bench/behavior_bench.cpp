/*
 * Measures ticking ten behavior trees whose branches depend on a changing distance, and reports
 * the allocations made along the way. Two small tasks are registered by name, and a generated JSON
 * tree refers to them by those names. An in-memory asset source hands that JSON to the loader, so
 * the source has to be installed before the load. Each pass writes a distance into every tree's
 * shared variable and then ticks it; afterwards the global engine state used for the set-up is
 * reset.
 */
#include "bench/support/AllocationReport.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/TaskRegistry.h"
#include "engine/behavior/tasks/Action.h"
#include "engine/behavior/tasks/Conditional.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace engine::behavior;

// Succeeds while the tree's distance is under its threshold, as a perception test would.
class DistanceUnder final : public Conditional {
public:
    void Fields(TaskFieldVisitor& visit) override {
        // The names given to the visitor are the keys under "fields" in the generated JSON, so the
        // two must change together.
        visit("distance", distance);
        visit("threshold", threshold);
    }
    TaskStatus OnUpdate() override {
        // The comparison is strict: a distance equal to the threshold fails. The shared reference
        // is followed unchecked, so it must be bound before the first tick.
        return distance->Value < threshold ? TaskStatus::Success : TaskStatus::Failure;
    }

    SharedRef<SharedFloat> distance;
    float threshold = 0;
};

// Writes its choice into the tree's action, as a set-action task would.
class ChooseAction final : public Action {
public:
    void Fields(TaskFieldVisitor& visit) override {
        visit("action", action);
        visit("choice", choice);
    }
    TaskStatus OnUpdate() override {
        // The value stays in the shared variable after the tick, until some branch writes another
        // choice.
        action->Value = choice;
        return TaskStatus::Success;
    }

    SharedRef<SharedInt> action;
    int choice = 0;
};

ENGINE_REGISTER_TASK(DistanceUnder)
ENGINE_REGISTER_TASK(ChooseAction)

std::string Check(float threshold) {
    // std::to_string prints a plain decimal such as 10.000000, which JSON accepts as a number.
    return R"({"type": "DistanceUnder", "fields": {"distance": {"shared": "distance"}, "threshold": )" +
           std::to_string(threshold) + "}}";
}

// A selector of four guarded branches (a sequence of four checks and an action) and a fallback
// under an inverter: 30 nodes.
std::string ThirtyNodeTree() {
    // Six nodes in each of four branches, five in the fallback and the root make 30. Every branch
    // ends in a comma because the fallback always follows.
    std::string branches;
    for (int branch = 0; branch < 4; ++branch) {
        std::string children;
        for (int check = 0; check < 4; ++check) {
            // Thresholds rise within a branch, so its first check decides: branch 0 uses 10 to 13,
            // branch 3 uses 40 to 43. At distance 25, branches 0 and 1 fail at once and branch 2
            // passes all four checks and writes 2.
            children += Check(static_cast<float>(branch * 10 + 10 + check)) + ", ";
        }
        children += R"({"type": "ChooseAction", "fields": {"action": {"shared": "action"}, "choice": )" +
                    std::to_string(branch) + "}}";
        branches += R"({"type": "Sequence", "children": [)" + children + "]}, ";
    }
    // Reached from distance 40 up. The loop's distances stay below 1000, so these three checks
    // succeed and the inverter turns that into failure, leaving the action unchanged.
    branches += R"({"type": "Inverter", "children": [{"type": "Sequence", "children": [)" + Check(1000) +
                ", " + Check(2000) + ", " + Check(3000) + "]}]}";
    return R"({"variables": {"distance": {"type": "SharedFloat", "value": 0},
                             "action": {"type": "SharedInt", "value": -1}},
               "root": {"type": "Selector", "children": [)" +
           branches + "]}}";
}

class OneTreeSource final : public engine::AssetSource {
public:
    // The path is ignored, so any asset name loads this tree.
    std::optional<std::string> ReadAsset(const std::string&) override { return ThirtyNodeTree(); }
    std::optional<std::string> ReadScene(const std::string&) override { return std::nullopt; }
};

// Ten fighters' trees of 30 nodes, each ticked once per iteration with its own distance, so the
// trees take different branches.
void BM_TenTreesOfThirtyNodes(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Runtime::Reset();
    engine::Assets::SetSource(std::make_unique<OneTreeSource>());
    BehaviorManager::SetUpdateManual(true);
    auto asset = engine::Assets::Load<BehaviorTreeAsset>("Assets/ABData/BehaviorTree/Bench.asset");
    std::vector<BehaviorTree*> trees;
    for (int i = 0; i < 10; ++i) {
        auto* tree = engine::GameObject::Create("Fighter" + std::to_string(i))->AddComponent<BehaviorTree>();
        tree->SetExternalBehavior(asset);
        trees.push_back(tree);
    }
    std::vector<SharedFloat*> distances;
    for (BehaviorTree* tree : trees) {
        // Looked up once here, which keeps the search by name out of the timed loop.
        distances.push_back(tree->GetVariable<SharedFloat>("distance"));
    }
    float step = 0;
    // Opened after the set-up, so building the trees falls outside its span.
    bench::AllocationScope allocations;
    for (auto _ : state) {
        // Runs 1.5, 3 and so on to 60, then 0, repeating every 41 passes. Trees sit 4 apart, so
        // the last one reaches at most 60 + 36 = 96.
        step = step >= 60 ? 0 : step + 1.5f;
        for (size_t i = 0; i < trees.size(); ++i) {
            distances[i]->Value = step + static_cast<float>(i) * 4.0f;
            trees[i]->Tick();
        }
        benchmark::DoNotOptimize(trees.front()->lastTick().entries().size());
    }
    bench::ReportAllocations(state, allocations, "a tick allocated");
    engine::Runtime::Reset();
    engine::Assets::SetSource(nullptr);
    engine::Assets::ClearCache();
    BehaviorManager::SetUpdateManual(false);
}
BENCHMARK(BM_TenTreesOfThirtyNodes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
