#pragma once

#include <string>
#include <vector>

namespace Zor {

// One opponent to make: the player index its slot gets (which also names its spawn point) and its role.
struct EnemyPick {
    int playerIdx = 0;
    std::string roleID;
};

// The opponents' line-up rules: the first roles in order, draws at random, or a choice weighted by how
// close each role's evaluation is to the game's AI strength standard. Random draws come from the
// engine's seeded source, so a seed replays the same line-up.
class EnemyPicker {
public:
    EnemyPicker() = delete;

    // Rule 0 (in order) and rule 1 (at random over poolCount roles): generateCount picks k, the k-th
    // with player index k + 1; a pick at or beyond limit or beyond the list makes nobody, which leaves
    // its player index unused. Any other rule picks nobody.
    static std::vector<EnemyPick> PickByRule(int rule, int generateCount, int poolCount, int limit,
                                             const std::vector<std::string>& roles);
    // Rule 2: count picks, drawn in passes over the roles nearest the standard first; the farther a role
    // is from the standard the lower its chance, and every pass without a pick lowers the bar. A role
    // can be picked in several passes. Roles without a row are left out, after a warning.
    static std::vector<EnemyPick> PickByEvaluation(const std::vector<std::string>& roles, int count,
                                                   int standard);
    // Orders the roles by ascending |evaluation - standard|, keeping the table order of equal distances.
    static void SortByEvaluation(std::vector<std::string>& roles, int standard);
    // The role's distance from the standard; roles without a row count as evaluation 0.
    static int EvaluationDistance(const std::string& roleID, int standard);
};

} // namespace Zor
