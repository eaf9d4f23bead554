// The pace of the arena fights as a new player meets them: for each shipped arena and each of the
// first rows of the opponent table, fights of many seeds are played on the game's own road (the start
// scene boots, the tutorial's fight and home are passed, and the fight after them starts with the
// row's cups), headless, with the user idle. Reported per arena and row: the median time from the
// landing until the idle user is thrown off, the share of fights with a result (the user thrown off or
// the last one standing) within three minutes, how the computer fighters' think steps divide between
// their intentions, and the computer fighters that fell without anyone's hit. The whole table is
// printed at the end.
#include "ai/controller/RoleAI.h"
#include "ai/controller/RoleAIAction.h"
#include "data/archives/PlayerArchive.h"
#include "data/static/SDNormalFightGener.h"
#include "framework/events/Callback.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/debug/GM.h"
#include "game/rules/GameRuleMng.h"
#include "game/spawning/GameResMng.h"

#include "bench/support/ShippedRoad.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
// Seeds played on each arena for each row.
constexpr int kSeeds = 20;
// A fight has its result in time when it comes within three minutes of the landing.
constexpr float kResultSeconds = 180;
constexpr int kResultFrames = static_cast<int>(kResultSeconds / kFrame);
// The first seed; the seeds follow it in turn.
constexpr uint32_t kFirstSeed = 1;

constexpr const char* kArenas[] = {"01 - Worlds 1", "02 - Worlds 2"};
// The opponent table's rows met first, by their place in the table.
constexpr int kRows = 3;

// The intentions counted, in the table's column order.
constexpr std::array<Zor::RoleAIAction, 6> kActions = {
    Zor::RoleAIAction::Attack,    Zor::RoleAIAction::Hide,    Zor::RoleAIAction::EatItem,
    Zor::RoleAIAction::Confusion, Zor::RoleAIAction::InShrink, Zor::RoleAIAction::LeaveWall};
constexpr const char* kActionNames[] = {"Attack", "Hide", "EatItem", "Confusion", "InShrink", "LeaveWall"};

// One fight with an idle user.
struct Fight {
    bool started = false;
    // Seconds from the landing until the user was thrown off; none when it was not within the budget.
    float offSeconds = std::numeric_limits<float>::infinity();
    // The user was thrown off or won within the budget.
    bool result = false;
    // Think steps of the computer fighters by intention (kActions, then everything else).
    std::array<int64_t, kActions.size() + 1> thinks{};
    // Computer fighters that fell, and those of them nobody had hit.
    int computerFalls = 0;
    int unhitFalls = 0;
};

// What an arena and row gave over its seeds.
struct Line {
    std::string arena;
    int cups = 0;
    int fights = 0;
    float medianOff = 0;
    double resultShare = 0;
    std::array<double, kActions.size() + 1> thinkShare{};
    int computerFalls = 0;
    int unhitFalls = 0;
};

std::vector<Line>& Lines() {
    static std::vector<Line> lines;
    return lines;
}

std::size_t ActionColumn(Zor::RoleAIAction action) {
    const auto* at = std::find(kActions.begin(), kActions.end(), action);
    return static_cast<std::size_t>(at - kActions.begin());
}

bool InPlay(const Zor::Role& role) {
    return role.isInit && !role.IsDead && !role.IsOutside;
}

Zor::Role* Self() {
    const Zor::Main* main = bench::RoadMain();
    return main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
}

// The cups that put a new player on the row at that place of the opponent table.
int RowCups(int row) {
    const auto& rows = StaticData::SDNormalFightGener::dataList;
    return row < static_cast<int>(rows.size()) && !rows[row].cupCount.empty() ? rows[row].cupCount.front() : 0;
}

Fight Play(const std::string& arena, int row, uint32_t seed) {
    Fight fight;
    Zor::Main* main = bench::BootNewPlayer("fight-pace", kFrame, seed);
    if (!main || !main->gm) {
        return fight;
    }
    main->gm->userGMPanel = false;
    const bool atFight = bench::PassTutorialAndHome(kFrame, [&arena, row, main] {
        Zor::PlayerArchive::AddCups(RowCups(row));
        main->gm->singleBattleScene = true;
        main->gm->singleSceneName = arena;
    });
    const auto landed = [] {
        const Zor::GameResMng* spawning = bench::RoadSpawning();
        // A fighter thrown off in its drop-in is gone, and counts as landed.
        return spawning && !spawning->mainRoles.empty() &&
               std::all_of(spawning->mainRoles.begin(), spawning->mainRoles.end(),
                           [](const auto& role) { return !role || (role->isInit && !role->isLeafing); });
    };
    if (!atFight || !bench::RoadFramesUntil(landed, bench::kRoadFrames, kFrame) || !Self()) {
        return fight;
    }
    fight.started = true;
    // The round's rules go when the round goes home.
    const engine::Ref<Zor::GameRuleMng> rules = bench::RoadMain()->gameRuleMng;
    const Zor::Role* self = Self();
    // The computer fighters, with the think timer each one's last think armed.
    std::vector<engine::Ref<Zor::Role>> computers;
    std::vector<int> thinkTimers;
    for (const auto& role : bench::RoadSpawning()->mainRoles) {
        if (role && role.get() != self) {
            computers.push_back(role);
            thinkTimers.push_back(role->rAI ? role->rAI->circleThinkCountdownIdx : -1);
        }
    }
    int frame = 0;
    bool selfOff = false;
    // The listener reads this fight's locals, so it leaves with them: the next boot still steps this
    // game's world, whose falls would otherwise write into a finished fight's frame.
    const Framework::Callback<Zor::Role*, Zor::Role*> onDead([&](Zor::Role* killer, Zor::Role* victim) {
        if (victim == self) {
            selfOff = true;
            fight.offSeconds = static_cast<float>(frame) * kFrame;
            return;
        }
        const bool computer = std::any_of(computers.begin(), computers.end(),
                                          [victim](const auto& role) { return role.get() == victim; });
        if (computer) {
            ++fight.computerFalls;
            fight.unhitFalls += killer ? 0 : 1;
        }
    });
    rules->AfterRoleDeadAction.Add(onDead);
    for (; frame < kResultFrames && rules && !selfOff && !rules->isSelfWin; ++frame) {
        bench::RoadFrame(kFrame);
        // A think re-arms the think timer: each new timer is one think step, of the intention it left.
        for (std::size_t i = 0; i < computers.size(); ++i) {
            const Zor::Role* role = computers[i].get();
            if (!role || !InPlay(*role) || !role->rAI) {
                continue;
            }
            const int timer = role->rAI->circleThinkCountdownIdx;
            if (timer != thinkTimers[i] && timer >= 0) {
                ++fight.thinks[ActionColumn(role->rAI->aiAction)];
            }
            thinkTimers[i] = timer;
        }
    }
    if (!rules) {
        // The round ended and went home before the user fell in it: the user is out from then on.
        fight.offSeconds = static_cast<float>(frame) * kFrame;
        fight.result = true;
        return fight;
    }
    rules->AfterRoleDeadAction.Remove(onDead);
    fight.result = selfOff || rules->isSelfWin;
    return fight;
}

void BM_FightPace(benchmark::State& state) {
    const std::string arena = kArenas[state.range(0)];
    const int row = static_cast<int>(state.range(1));
    bench::RoadScope scope(kFrame);
    Line line;
    line.arena = arena;
    for (auto _ : state) {
        std::vector<float> offs;
        std::array<int64_t, kActions.size() + 1> thinks{};
        int results = 0;
        for (int i = 0; i < kSeeds; ++i) {
            const Fight fight = Play(arena, row, kFirstSeed + static_cast<uint32_t>(i));
            if (!fight.started) {
                state.SkipWithError("a fight did not start: build the shipped_content target");
                return;
            }
            offs.push_back(fight.offSeconds);
            results += fight.result ? 1 : 0;
            for (std::size_t a = 0; a < thinks.size(); ++a) {
                thinks[a] += fight.thinks[a];
            }
            line.computerFalls += fight.computerFalls;
            line.unhitFalls += fight.unhitFalls;
        }
        line.cups = RowCups(row);
        line.fights = kSeeds;
        std::sort(offs.begin(), offs.end());
        const std::size_t half = offs.size() / 2;
        line.medianOff = offs.size() % 2 ? offs[half] : (offs[half - 1] + offs[half]) / 2;
        line.resultShare = static_cast<double>(results) / kSeeds;
        int64_t total = 0;
        for (const int64_t count : thinks) {
            total += count;
        }
        for (std::size_t a = 0; a < thinks.size(); ++a) {
            line.thinkShare[a] = total > 0 ? static_cast<double>(thinks[a]) / static_cast<double>(total) : 0;
        }
    }
    state.counters["cups"] = line.cups;
    state.counters["median_off_s"] = line.medianOff;
    state.counters["result_in_3min"] = line.resultShare;
    state.counters["attack_share"] = line.thinkShare[ActionColumn(Zor::RoleAIAction::Attack)];
    state.counters["hide_share"] = line.thinkShare[ActionColumn(Zor::RoleAIAction::Hide)];
    state.counters["unhit_falls"] = line.unhitFalls;
    Lines().push_back(line);
}

// A median past the budget reads as the budget passed.
std::string Seconds(float seconds) {
    char text[32];
    if (seconds > kResultSeconds) {
        std::snprintf(text, sizeof text, "> %.0f s", kResultSeconds);
    } else {
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    }
    return text;
}

void PrintTable() {
    std::printf("\n| arena | cups | fights | median until the user is off | result within 3 min |");
    for (const char* name : kActionNames) {
        std::printf(" %s |", name);
    }
    std::printf(" other | computer falls (unhit) |\n|---|---|---|---|---|");
    for (std::size_t a = 0; a <= kActions.size(); ++a) {
        std::printf("---|");
    }
    std::printf("---|\n");
    for (const Line& line : Lines()) {
        std::printf("| %s | %d | %d | %s | %.0f %% |", line.arena.c_str(), line.cups, line.fights,
                    Seconds(line.medianOff).c_str(), line.resultShare * 100);
        for (const double share : line.thinkShare) {
            std::printf(" %.0f %% |", share * 100);
        }
        std::printf(" %d (%d) |\n", line.computerFalls, line.unhitFalls);
    }
}

BENCHMARK(BM_FightPace)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"arena", "row"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
