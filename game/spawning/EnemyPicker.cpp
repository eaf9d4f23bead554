/*
 * Builds opponent line-ups from role ids, numbering the picks from 1 because GameResMng gives
 * index 0 to the user's fighter. The index rules ask GameResMng::GetEnemyGenerIdx once per slot
 * and may leave gaps in the numbering; the evaluation rule filters, sorts by distance, then draws
 * in passes until the count is full, so its numbering has no gaps. Nothing is kept between calls.
 */
#include "game/spawning/EnemyPicker.h"

#include "data/static/SDConstant.h"
#include "data/static/SDRole.h"
#include "game/spawning/GameResMng.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cstdlib>

namespace Zor {

namespace {

// The bar a role's chance must reach in the first pass, and how much it drops after a pass without
// a pick; after ten such passes every role passes.
constexpr float kFirstBar = 0.99f;
constexpr float kBarStep = 0.1f;
// A role's chance never drops below this nor rises above 1.
constexpr float kMinChance = 0.01f;

} // namespace

std::vector<EnemyPick> EnemyPicker::PickByRule(int rule, int generateCount, int poolCount, int limit,
                                               const std::vector<std::string>& roles) {
    std::vector<EnemyPick> picks;
    // Either bound can be the smaller: with limit 3 and 5 roles, index 3 or 4 makes nobody.
    const int available = std::min(limit, static_cast<int>(roles.size()));
    for (int k = 0; k < generateCount; ++k) {
        const int pick = GameResMng::GetEnemyGenerIdx(rule, k, poolCount);
        if (pick >= 0 && pick < available) {
            picks.push_back({k + 1, roles[static_cast<size_t>(pick)]});
        }
    }
    return picks;
}

std::vector<EnemyPick> EnemyPicker::PickByEvaluation(const std::vector<std::string>& roles, int count,
                                                     int standard) {
    // Ids without a row are dropped before the draws; with an empty pool the pass loop below could
    // never reach its count, hence the early return.
    std::vector<std::string> pool;
    for (const std::string& roleID : roles) {
        if (StaticData::SDRole::GetData(roleID)) {
            pool.push_back(roleID);
        } else {
            engine::Log::Warning("GameResMng: the opponent role " + roleID + " has no SDRole row; left out");
        }
    }
    std::vector<EnemyPick> picks;
    if (pool.empty() || count <= 0) {
        return picks;
    }
    SortByEvaluation(pool, standard);
    const float origin = StaticData::SDConstant::GetFloat("AIOriginEvaluation").value_or(1);
    const float ratio = StaticData::SDConstant::GetFloat("AIDiffRatio").value_or(0);
    float bar = kFirstBar;
    while (true) {
        const size_t before = picks.size();
        for (const std::string& roleID : pool) {
            const float distance = static_cast<float>(EvaluationDistance(roleID, standard));
            // With origin 1, ratio 0.01 and a distance of 30 the chance is 0.7, so a draw between
            // 0 and 0.99 passes about seven times in ten.
            const float chance = std::clamp(origin - ratio * distance, kMinChance, 1.0f);
            if (chance >= engine::Random::Range(0.0f, bar)) {
                picks.push_back({static_cast<int>(picks.size()) + 1, roleID});
                if (static_cast<int>(picks.size()) >= count) {
                    return picks;
                }
            }
        }
        // Only an empty pass lowers the bar. Nine of them leave it near 0.09 and a tenth puts it
        // under the minimum chance, which is what ends the loop.
        if (picks.size() == before) {
            bar -= kBarStep;
        }
    }
}

void EnemyPicker::SortByEvaluation(std::vector<std::string>& roles, int standard) {
    std::stable_sort(roles.begin(), roles.end(), [standard](const std::string& a, const std::string& b) {
        return EvaluationDistance(a, standard) < EvaluationDistance(b, standard);
    });
}

int EnemyPicker::EvaluationDistance(const std::string& roleID, int standard) {
    const StaticData::SDRole* row = StaticData::SDRole::GetData(roleID);
    return std::abs((row ? row->evaluation : 0) - standard);
}

} // namespace Zor
