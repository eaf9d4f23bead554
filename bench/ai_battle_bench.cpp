// An arena battle of ten fighters played on the game's own road: the start scene boots, the tutorial's
// fight and home are passed, and the next fight starts with the user and nine computer fighters that
// think for themselves, armed as the game arms them. The user stands idle; the opponents fight each
// other and the user until the user is thrown off. Measured as simulated seconds per wall second over
// the whole battle; per frame of one fixed step while all ten fight, with the opponents' AI on and with
// it switched off (the debug switch aiClose), their difference being the AI's share with what its
// steering sets in motion; the AI's own work alone (its frame, state and think steps called without
// stepping the world); against ten fighters of the shipped template built and walked on Bullet alone,
// both as separate benchmarks and in turn within one, for their ratio; and the heap allocations of a
// steady battle frame.
#include "ai/controller/RoleAI.h"
#include "data/static/StaticDataLoader.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "game/Main.h"
#include "game/debug/GM.h"
#include "game/rules/GameRuleMng.h"
#include "game/spawning/GameResMng.h"

#include "engine/scene/Runtime.h"

#include "bench/support/AllocationReport.h"
#include "bench/support/ArenaFighters.h"
#include "bench/support/EditedScenes.h"
#include "bench/support/RawFighterRun.h"
#include "bench/support/ShippedArena.h"
#include "bench/support/ShippedRoad.h"
#include "bench/support/ThreadClock.h"
#include "tools/tables/TableBuild.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace engine;

namespace {

constexpr int kFighters = 10;
constexpr float kStep = 0.02f;
// Frames of the fight measured frame by frame, from the landing on.
constexpr int kFightFrames = 250;
// Most frames the whole battle may take: two minutes of play.
constexpr int kMaxBattleFrames = static_cast<int>(120 / kStep);
constexpr int kSeed = 25;
// Steps that bring the fighters on Bullet alone into their stride.
constexpr int kRawWarmUpSteps = 100;
// Frames of the fight after the landing before a frame counts as steady.
constexpr int kSteadyWarmUpFrames = 150;

// Every cup count gets one line-up, loaded over the shipped one: nine computer fighters of every level,
// dealt in turn, and no roosters or wolves, for a battle of fighters only.
constexpr const char* kLineUpTable = "SDNormalFightGener";
constexpr const char* kTenFighterLineUp =
    "id\tcupCount\tgenerateCount\tlitAnimalGenerCount\twildAnimalGenerCount\tinitDiamondCount\tgenerateRule\t"
    "battleSceneName\troles\n"
    "1\t0|-1\t9\t0\t0\t1\t0\tnull\tFighterEasy|FighterNormal|FighterHard|FighterEasy|FighterNormal|"
    "FighterHard|"
    "FighterEasy|FighterNormal|FighterHard\n";

bool LoadTenFighterLineUp() {
    Tools::TableBuild build;
    const std::optional<std::string> bytes =
        build.AddSheet(std::string(kLineUpTable) + ".tsv", kTenFighterLineUp);
    return bytes && Framework::StaticDataLoader::LoadData(kLineUpTable, *bytes);
}

// The arenas have six spawn points on a ring; four more inside it, clear of the walls, give each of the
// ten its own.
std::string TenSpawnPoints(std::string text) {
    nlohmann::json tree = nlohmann::json::parse(text);
    nlohmann::json* config = bench::FindByName(tree["objects"], "SceneCfg");
    nlohmann::json* points = config ? bench::FindByName((*config)["children"], "RebirthPoints") : nullptr;
    if (!points || (*points)["children"].empty()) {
        return text;
    }
    nlohmann::json& children = (*points)["children"];
    const nlohmann::json original = children.front();
    const float height = original["position"][1].get<float>();
    const float inner[][2] = {{3.5f, 3.5f}, {-3.5f, 3.5f}, {-3.5f, -3.5f}, {3.5f, -3.5f}};
    for (const auto& at : inner) {
        nlohmann::json point = original;
        point["name"] = "Point" + std::to_string(children.size());
        point["position"] = {at[0], height, at[1]};
        children.push_back(point);
    }
    return tree.dump();
}

Zor::Main* MainObject() {
    return bench::RoadMain();
}
Zor::GameRuleMng* Rules() {
    return bench::RoadRules();
}
Zor::GameResMng* Spawning() {
    return bench::RoadSpawning();
}

// The most memory the process has held resident so far. The whole battle runs first, so this is the
// peak of a session: the start-up, the tutorial's fight, home and the battles played.
double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives the peak in kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bool FramesUntil(const std::function<bool()>& done, int budget) {
    return bench::RoadFramesUntil(done, budget, kStep);
}

bool Started(Zor::GameType type) {
    return bench::RoadStarted(type);
}

class AIBattle {
public:
    // A new player's run over the edited content, booted through the start scene, through the
    // tutorial's fight and home to the next fight, whose fighters have all landed; false when a step
    // does not come. With aiClose the computer fighters get no AI.
    bool Build(bool aiClose) {
        fighters_.clear();
        Zor::Main* main = bench::BootNewPlayer("ai-battle", kStep, kSeed, [](auto source) {
            auto edited = std::make_unique<bench::EditedScenes>(std::move(source));
            edited->Add("01 - Worlds 1", TenSpawnPoints);
            edited->Add("02 - Worlds 2", TenSpawnPoints);
            return edited;
        });
        if (!main || !main->gm || !LoadTenFighterLineUp()) {
            return false;
        }
        main->gm->aiClose = aiClose;
        main->gm->userGMPanel = false;
        // The tutorial's fight ends at once, and so does home: the fight after them is the battle.
        if (!bench::PassTutorialAndHome(kStep)) {
            return false;
        }
        for (const auto& role : Spawning()->mainRoles) {
            fighters_.push_back(role);
        }
        return fighters_.size() == kFighters && FramesUntil([this] { return AllLanded(); }, bench::kRoadFrames);
    }

    void Frame() { Runtime::Get().Frame(kStep); }

    // The battle is over: the user was thrown off (the game went on to its next load) or won.
    bool Over() const {
        const Zor::GameRuleMng* rules = Rules();
        return !Started(Zor::GameType::NormalFight) || !rules || rules->isSelfWin;
    }

    int InPlayCount() const {
        return static_cast<int>(std::count_if(fighters_.begin(), fighters_.end(),
                                              [](const auto& role) { return role && InPlay(*role); }));
    }
    int ArmedCount() const {
        return static_cast<int>(std::count_if(fighters_.begin(), fighters_.end(), [](const auto& role) {
            return role && role->rWeapon && role->rWeapon->HasWeapon();
        }));
    }
    int RankAtEnd() const { return MainObject() ? MainObject()->selfLastRank : 0; }
    // The AI controllers that think for the computer fighters (not the user's).
    std::vector<Zor::RoleAI*> ThinkingAIs() const {
        std::vector<Zor::RoleAI*> ais;
        for (const auto& role : fighters_) {
            if (role && !role->realControll && role->rAI && role->rAI->curHandler) {
                ais.push_back(role->rAI.get());
            }
        }
        return ais;
    }

private:
    static bool InPlay(const Zor::Role& role) { return role.isInit && !role.IsDead && !role.IsOutside; }

    // Every fighter still there has ended its drop-in (one may already be flying from a hit).
    bool AllLanded() const {
        return std::none_of(fighters_.begin(), fighters_.end(),
                            [](const auto& role) { return role && (!role->isInit || role->isLeafing); });
    }

    // The battle's fighters, the user's first.
    std::vector<Ref<Zor::Role>> fighters_;
};

struct BattleScope : bench::RoadScope {
    BattleScope() : bench::RoadScope(kStep) {}
};

bool BuildOrSkip(benchmark::State& state, AIBattle& battle, bool aiClose) {
    state.PauseTiming();
    if (!battle.Build(aiClose)) {
        state.SkipWithError("the ten fighters' battle did not start: build the shipped_content target");
        return false;
    }
    state.ResumeTiming();
    return true;
}

void BM_AIBattle(benchmark::State& state) {
    BattleScope scope;
    AIBattle battle;
    double frames = 0;
    int armed = 0;
    int rank = 0;
    bool over = true;
    for (auto _ : state) {
        if (!BuildOrSkip(state, battle, false)) {
            return;
        }
        armed = battle.ArmedCount();
        int frame = 0;
        for (; frame < kMaxBattleFrames && !battle.Over(); ++frame) {
            battle.Frame();
        }
        frames += frame;
        over = over && battle.Over();
        rank = battle.RankAtEnd();
    }
    // Simulated seconds per wall second: the rate of simulated time.
    state.counters["sim_x_real"] = benchmark::Counter(frames * kStep, benchmark::Counter::kIsRate);
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["over"] = over ? 1 : 0;
    state.counters["armed_at_landing"] = armed;
    state.counters["user_rank"] = rank;
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}

// The fight frame by frame from the landing on, the opponents thinking or not.
void AllTenFighting(benchmark::State& state, bool aiClose) {
    BattleScope scope;
    AIBattle battle;
    for (auto _ : state) {
        if (!BuildOrSkip(state, battle, aiClose)) {
            return;
        }
        for (int i = 0; i < kFightFrames; ++i) {
            battle.Frame();
        }
    }
    bench::ReportPerFrame(state, static_cast<double>(state.iterations()) * kFightFrames);
    state.counters["in_play"] = battle.InPlayCount();
}

void BM_AIBattleAllTenFighting(benchmark::State& state) {
    AllTenFighting(state, false);
}
void BM_AIBattleAllTenFightingAIClosed(benchmark::State& state) {
    AllTenFighting(state, true);
}

// Ten fighters of the shipped template built on Bullet alone, walking their circles as long.
void BM_AIBattleFightersOnRawBullet(benchmark::State& state) {
    bench::TimeRawFighters(state, bench::FighterTemplates(kFighters), kRawWarmUpSteps, kFightFrames, kStep);
}

// The goal's ratio in one go: after the landing, the ten fighters on Bullet alone walk as many steps as
// the battle then plays frames, each timed in the thread's processor time. Taken in turn within each
// iteration, both halves meet the same load of a shared machine.
void BM_AIBattleFrameOverRawBullet(benchmark::State& state) {
    BattleScope scope;
    AIBattle battle;
    double frameSeconds = 0;
    double rawSeconds = 0;
    for (auto _ : state) {
        if (!BuildOrSkip(state, battle, false)) {
            return;
        }
        state.PauseTiming();
        const std::optional<bench::RawRun> raw = bench::RunRawFighters(
            bench::FighterTemplates(kFighters), true, kRawWarmUpSteps, kFightFrames, kStep);
        if (!raw) {
            state.SkipWithError("the fighter template could not be read from the source tree");
            return;
        }
        const double framesStart = bench::ThreadSeconds();
        for (int i = 0; i < kFightFrames; ++i) {
            battle.Frame();
        }
        frameSeconds += bench::ThreadSeconds() - framesStart;
        rawSeconds += raw->seconds;
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations()) * kFightFrames;
    state.counters["frame_us"] = frameSeconds * 1e6 / frames;
    state.counters["raw_bullet_us"] = rawSeconds * 1e6 / frames;
    state.counters["frame_over_raw_bullet"] = rawSeconds > 0 ? frameSeconds / rawSeconds : 0;
}

// The heap allocations of a steady battle frame, everything counted at the C allocator (the game's,
// the standard library's and Bullet's): the fight runs on after the landing until its buffers have
// grown to their sizes, then the frames are counted.
void BM_AIBattleSteadyFrameAllocations(benchmark::State& state) {
    BattleScope scope;
    AIBattle battle;
    if (!battle.Build(false)) {
        state.SkipWithError("the ten fighters' battle did not start: build the shipped_content target");
        return;
    }
    for (int i = 0; i < kSteadyWarmUpFrames; ++i) {
        battle.Frame();
    }
    bench::AllocationScope allocations;
    for (auto _ : state) {
        battle.Frame();
    }
    if (battle.Over()) {
        state.SkipWithError("the battle was over before the counted frames ended");
        return;
    }
    state.counters["in_play"] = battle.InPlayCount();
    bench::ReportAllocations(state, allocations, "a steady battle frame allocates");
}

// Frames a period of that many seconds spans, at least one.
int FramesOf(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds / kStep)));
}

// The AI's own work alone, on the ten as they stand after the landing and without stepping the world:
// for every frame, each computer fighter's frame step, its state step once per 0.2 s worth of frames
// and its think once per think period, as the frame and the countdowns call them.
void BM_AIBattleAIWorkAlone(benchmark::State& state) {
    BattleScope scope;
    AIBattle battle;
    std::size_t thinking = 0;
    for (auto _ : state) {
        if (!BuildOrSkip(state, battle, false)) {
            return;
        }
        const std::vector<Zor::RoleAI*> ais = battle.ThinkingAIs();
        thinking = ais.size();
        const int stateEvery = FramesOf(Zor::RoleAI::kStateUpdateTime);
        for (int i = 0; i < kFightFrames; ++i) {
            for (Zor::RoleAI* ai : ais) {
                ai->OnUpdate();
                if (i % stateEvery == 0) {
                    ai->UpdateFSM();
                }
                if (i % FramesOf(ai->thinkingTime) == 0) {
                    ai->Think();
                }
            }
        }
    }
    bench::ReportPerFrame(state, static_cast<double>(state.iterations()) * kFightFrames);
    state.counters["thinking"] = static_cast<double>(thinking);
}

BENCHMARK(BM_AIBattle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AIBattleAllTenFighting)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AIBattleAllTenFightingAIClosed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AIBattleAIWorkAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AIBattleSteadyFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(kFightFrames);
BENCHMARK(BM_AIBattleFightersOnRawBullet)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_AIBattleFrameOverRawBullet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
