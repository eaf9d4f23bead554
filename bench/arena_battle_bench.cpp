// A whole arena battle of ten fighters of the shipped templates, no AI: they land, walk circles under a
// scripted move input, and then a scripted shove throws one opponent after another off the arena until
// only the user's fighter is left. Measured as simulated seconds per wall second over the whole battle,
// and per frame of one fixed step while all ten fight, against ten fighters of the shipped template
// built and walked on Bullet alone.
#include "fighters/input/RoleInput.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "game/MapManager.h"
#include "game/debug/RoleTestDriver.h"

#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include "bench/support/ArenaFighters.h"
#include "bench/support/ArenaScope.h"
#include "bench/support/Circling.h"
#include "bench/support/RawFighterRun.h"
#include "bench/support/ShippedArena.h"
#include "tests/support/KnockOff.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

using namespace engine;

namespace {

constexpr int kFighters = 10;
constexpr float kStep = 0.02f;
// Frames of the fight with all ten in, before the first shove.
constexpr int kFightFrames = 250;
// Frames between two shoves: each thrown fighter is below the death height before the next goes.
constexpr int kKnockFrames = 50;
// Most frames the battle may take: the fight, a shove a second, and the last fall.
constexpr int kMaxBattleFrames = kFightFrames + kKnockFrames * (kFighters + 2);
constexpr int kMaxLandingSteps = 600;
constexpr float kDropHeight = 0.5f;
// Steps that bring the fighters on Bullet alone into their stride.
constexpr int kRawWarmUpSteps = 100;
// Every battle draws the same skins and choices.
constexpr int kSeed = 24;

// The arena's rooster and wolf leave, for a battle of fighters only; these fighters fill their places
// and the rest of the ten.
const char* const kAnimals[] = {"Rooster", "Wolf"};
const bench::FighterCopy kCopies[] = {
    {"FighterEasy", "Easy2", {-5, 0.02f, 1}},     {"FighterEasy", "Easy3", {5, 0.02f, 3.5f}},
    {"FighterEasy", "Easy4", {0.5f, 0.02f, 1}},   {"FighterEasy", "Easy5", {-5, 0.02f, -5}},
    {"FighterNormal", "Normal2", {5, 0.02f, -4}}, {"FighterNormal", "Normal3", {-6, 0.02f, 4}},
    {"FighterNormal", "Normal4", {6, 0.02f, 7}},
};

// The arena with ten fighters, none steered by a device (every one takes the bench's move input),
// dropping in from just above their places.
bool MakeTenFighters(nlohmann::json& tree) {
    nlohmann::json* driver = bench::FindByName(tree["objects"], "RoleTestDriver");
    nlohmann::json* roles = bench::DriverRoles(tree);
    if (!driver || !roles) {
        return false;
    }
    for (const char* animal : kAnimals) {
        bench::RemoveCharacter(tree, animal);
    }
    (*driver)["components"][0]["dropHeight"] = kDropHeight;
    for (nlohmann::json& entry : *roles) {
        entry["realControll"] = false;
    }
    return bench::AddCopies(tree, kCopies) && roles->size() == kFighters;
}

class ArenaBattle {
public:
    // Builds the arena and lands its fighters; false when any of it fails.
    bool Build() {
        fighters_.clear();
        frame_ = 0;
        nextKnocked_ = 0;
        Random::InitState(kSeed);
        std::optional<nlohmann::json> tree;
        if (!bench::OpenShippedContent("arena-battle", kStep) || !(tree = bench::ShippedArenaTree()) ||
            !MakeTenFighters(*tree) || !bench::BuildArena(*tree)) {
            return false;
        }
        Runtime::Get().Frame(kStep);
        GameObject* object = GameObject::Find("RoleTestDriver");
        driver_ = object ? object->GetComponent<Zor::RoleTestDriver>() : nullptr;
        if (!driver_ || !driver_->map) {
            return false;
        }
        for (const Zor::RoleTestEntry& entry : driver_->roles) {
            if (Zor::Role* role = entry.role.get(); role && role->isInit) {
                fighters_.push_back(role);
            }
        }
        for (int i = 0; i < kMaxLandingSteps && AnyLeafing(); ++i) {
            Runtime::Get().Frame(kStep);
        }
        return fighters_.size() == kFighters && !AnyLeafing();
    }

    // One frame: every fighter in play walks its circle; after the fight, every few frames the next
    // opponent in play is thrown off.
    void Frame() {
        for (std::size_t i = 0; i < fighters_.size(); ++i) {
            Zor::Role* role = fighters_[i].get();
            if (role && role->rInput && InPlay(*role)) {
                const glm::vec3 direction = bench::CirclingDirection(i, frame_, kStep);
                role->rInput->SetOuterInput(direction.x, direction.z);
            }
        }
        if (frame_ >= kFightFrames && (frame_ - kFightFrames) % kKnockFrames == 0) {
            KnockNext();
        }
        Runtime::Get().Frame(kStep);
        ++frame_;
    }

    // Every opponent has been judged out; the user's fighter alone is left.
    bool Won() const { return InPlayCount() == 1 && fighters_.front() && InPlay(*fighters_.front()); }

    int InPlayCount() const {
        return static_cast<int>(std::count_if(fighters_.begin(), fighters_.end(),
                                              [](const auto& role) { return role && InPlay(*role); }));
    }

private:
    static bool InPlay(const Zor::Role& role) { return !role.IsDead && !role.IsOutside; }

    bool AnyLeafing() const {
        return std::any_of(fighters_.begin(), fighters_.end(),
                           [](const auto& role) { return role && role->isLeafing; });
    }

    // The next opponent in turn that stands in play on the arena is thrown off by the user's fighter
    // (which comes first and stays); one still flying from its last throw is left to fall.
    void KnockNext() {
        const glm::vec3 centre =
            driver_->map->centerPoint ? driver_->map->centerPoint->position() : glm::vec3(0);
        for (std::size_t tries = 1; tries < fighters_.size(); ++tries) {
            nextKnocked_ = nextKnocked_ % (fighters_.size() - 1) + 1;
            Zor::Role* role = fighters_[nextKnocked_].get();
            if (role && InPlay(*role) && role->apr && !role->apr->InAir &&
                tests::KnockOff(*role, fighters_.front().get(), centre)) {
                return;
            }
        }
    }

    Ref<Zor::RoleTestDriver> driver_;
    // The ten fighters in the driver's order, the user's first.
    std::vector<Ref<Zor::Role>> fighters_;
    // Frames since the landing; the move input turns with it.
    int frame_ = 0;
    // The opponent thrown last; the next throw goes to one after it.
    std::size_t nextKnocked_ = 0;
};

void BM_ArenaBattle(benchmark::State& state) {
    bench::ArenaScope scope;
    ArenaBattle battle;
    double frames = 0;
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (!battle.Build()) {
            state.SkipWithError("the arena did not start: build the shipped_content target");
            return;
        }
        state.ResumeTiming();
        int frame = 0;
        for (; frame < kMaxBattleFrames && !battle.Won(); ++frame) {
            battle.Frame();
        }
        frames += frame;
        won = won && battle.Won();
    }
    // Simulated seconds per wall second: the rate of simulated time.
    state.counters["sim_x_real"] = benchmark::Counter(frames * kStep, benchmark::Counter::kIsRate);
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["won"] = won ? 1 : 0;
    state.counters["left_in_play"] = battle.InPlayCount();
}

void BM_ArenaBattleAllTenFighting(benchmark::State& state) {
    bench::ArenaScope scope;
    ArenaBattle battle;
    for (auto _ : state) {
        state.PauseTiming();
        if (!battle.Build()) {
            state.SkipWithError("the arena did not start: build the shipped_content target");
            return;
        }
        state.ResumeTiming();
        for (int i = 0; i < kFightFrames; ++i) {
            battle.Frame();
        }
    }
    bench::ReportPerFrame(state, static_cast<double>(state.iterations()) * kFightFrames);
    state.counters["in_play"] = battle.InPlayCount();
}

// Ten fighters of the shipped template built on Bullet alone, walking their circles as long.
void BM_ArenaBattleFightersOnRawBullet(benchmark::State& state) {
    bench::TimeRawFighters(state, bench::FighterTemplates(kFighters), kRawWarmUpSteps, kFightFrames, kStep);
}

BENCHMARK(BM_ArenaBattle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArenaBattleAllTenFighting)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArenaBattleFightersOnRawBullet)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
