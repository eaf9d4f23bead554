/*
 * Checks how a fighter's diamonds scatter when it falls out of the arena, first as plain geometry
 * and then in a running game. The first test feeds DiamondScatterCount into DiamondFanDirs and
 * measures the turn of each direction. The arena tests wait for all to land, push a fighter below
 * the map and look at the diamonds that become active in the scene. SignedAngle links both parts,
 * as the same fan of turns is expected from the directions and from the landing points.
 */
#include "tests/fighters/ArenaLanding.h"
#include "tests/fighters/role/RoleFixture.h"

#include "data/static/SDConstant.h"
#include "fighters/items/Diamond.h"
#include "fighters/role/Player.h"
#include "game/MapManager.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace Zor {
namespace {

// The signed angle in degrees about the up axis that turns from onto to.
float SignedAngle(const glm::vec3& from, const glm::vec3& to) {
    // Height is dropped before normalizing, so both vectors need a horizontal part; a vertical one
    // would divide by zero.
    const glm::vec3 a = glm::normalize(glm::vec3(from.x, 0, from.z));
    const glm::vec3 b = glm::normalize(glm::vec3(to.x, 0, to.z));
    // The cross term gives the sign and the dot product the side, for a range of -180 to 180.
    // Turning from (0, 0, 1) to (1, 0, 0) gives atan2(1, 0), which is +90.
    return glm::degrees(std::atan2(a.z * b.x - a.x * b.z, glm::dot(a, b)));
}

struct FanCase {
    int slotDiamonds;
    bool doubled;
    int count;
    // The first direction's turn from the centre direction and the turn between neighbours.
    float first;
    float step;
};

class DiamondScatterTest : public RoleTest {};

TEST_F(DiamondScatterTest, TheFanWidensTwentyDegreesADiamondUpToOneHundredAndTwenty) {
    // The shipped "DiamondRebirthCount" is 2.
    const FanCase cases[] = {
        {3, false, 5, -50, 25},
        {3, true, 10, -60, 120.0f / 9},
        {-1, false, 1, 0, 0},
        {-2, false, 0, 0, 0},
    };
    // A slanted centre direction, so a fan built around a fixed axis instead of the given one
    // would fail.
    const glm::vec3 inward = glm::normalize(glm::vec3(-1, 0, 2));
    for (const FanCase& c : cases) {
        SCOPED_TRACE(c.count);
        // The count is the slot's diamonds plus the rule's 2, doubled on request: 3 gives 5 or 10,
        // -1 gives 1 and -2 gives none.
        const int n = Role::DiamondScatterCount(c.slotDiamonds, c.doubled);
        ASSERT_EQ(n, c.count);
        // Five directions span 100 degrees, from -50 in four gaps of 25. Ten would span 200 but
        // stop at 120, from -60 in nine gaps of about 13.3. A single one points straight along the
        // centre direction.
        const std::vector<glm::vec3> dirs = Role::DiamondFanDirs(inward, n);
        // Fatal, because the loop below indexes up to n.
        ASSERT_EQ(static_cast<int>(dirs.size()), c.count);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(SignedAngle(inward, dirs[static_cast<size_t>(i)]),
                        c.first + c.step * static_cast<float>(i), 1e-3f)
                << i;
            EXPECT_NEAR(glm::length(dirs[static_cast<size_t>(i)]), 1, 1e-5f);
        }
    }
}

// The shipped arena, where a computer fighter's slot starts each game with 3 diamonds.
class ArenaDiamondTest : public ShippedRunTest {
protected:
    void SetUp() override {
        ShippedRunTest::SetUp();
        // The scattered distances are drawn: the same draws in every run, whatever ran before.
        engine::Random::InitState(7);
        // A fatal failure in SetUp keeps the test body from running on an arena that never landed.
        ASSERT_TRUE(LoadLandedArena([] { Run(kFrame); }));
    }

    static std::vector<Diamond*> ShownDiamonds() {
        std::vector<Diamond*> shown;
        // Only active root objects count, which leaves out the preloaded diamonds that are still
        // hidden.
        for (engine::GameObject* object : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
            if (Diamond* diamond = object->GetComponent<Diamond>(); diamond && object->activeSelf()) {
                shown.push_back(diamond);
            }
        }
        return shown;
    }
};

TEST_F(ArenaDiamondTest, AComputerFighterFallingOutScattersItsDiamondsInAFanTowardTheCentre) {
    Role* rival = engine::GameObject::Find("FighterEasy")->GetComponent<Role>();
    ASSERT_TRUE(rival->controlledByPlayer);
    ASSERT_EQ(rival->GetPlayer()->diamondCount, 3);
    EXPECT_TRUE(ShownDiamonds().empty()) << "the preloaded diamonds wait hidden";

    const glm::vec3 spot = rival->rCurPosRoot->position();
    float edgeDistance = 0;
    const MapManager* map = Main::Instance->mapMng.get();
    // The edge point nearest to the fighter is the origin of the fan, and the line from it to the
    // map centre is the fan's middle. Both are worked out before the fighter is moved.
    const glm::vec3 edge = map->GetNearestEdgePoint({spot.x, 0, spot.z}, edgeDistance);
    const glm::vec3 inward = map->centerPoint->position() - edge;
    // Keeps x and z and only lowers the fighter, so the nearest edge point stays the one computed
    // above.
    rival->apr->SetPosition({spot.x, -6, spot.z});
    Run(kFrame);
    EXPECT_TRUE(rival->IsOutside);
    EXPECT_TRUE(rival->IsDead);
    // The diamonds glide out from under the fighter to their points.
    Run(StaticData::SDConstant::GetFloat("DiamondRebirthTime").value_or(0) + 0.1f);

    std::vector<float> turns;
    for (Diamond* diamond : ShownDiamonds()) {
        const glm::vec3 offset = diamond->transform()->position() - edge;
        const float distance = glm::length(glm::vec3(offset.x, 0, offset.z));
        // Landing points lie between 1 and 4 units from the edge point, measured flat. The small
        // margins absorb rounding.
        EXPECT_GE(distance, 1 - 1e-3f);
        EXPECT_LE(distance, 4 + 1e-3f);
        turns.push_back(SignedAngle(inward, offset));
    }
    ASSERT_EQ(turns.size(), 5u) << "2 of the rule and the slot's 3";
    // Scene order need not follow the fan, so the turns are sorted before they are matched with
    // -50, -25, 0, 25 and 50.
    std::sort(turns.begin(), turns.end());
    for (size_t i = 0; i < turns.size(); ++i) {
        EXPECT_NEAR(turns[i], -50 + 25 * static_cast<float>(i), 0.05f);
    }
}

TEST_F(ArenaDiamondTest, TheUsersFighterFallingOutScattersNothingAndComesBackNextRound) {
    Role* user = Main::Instance->selfBattlePlayer->curRole.get();
    ASSERT_NE(user, nullptr);
    const glm::vec3 spot = user->rCurPosRoot->position();
    user->apr->SetPosition({spot.x, -6, spot.z});
    Run(kFrame);
    EXPECT_TRUE(user->IsDead);
    EXPECT_TRUE(ShownDiamonds().empty());
    // Long enough for the next round to begin by itself, yet short enough that the fighter is
    // still more than 5 units up.
    Run(5);
    EXPECT_FALSE(user->IsDead) << "the next round starts by itself";
    EXPECT_TRUE(user->isLeafing);
    EXPECT_GT(user->rCurPosRoot->position().y, 5);
    ASSERT_TRUE(LandArenaCharacters([] { Run(kFrame); }));
    // Compares x and z only, with some slack for drift during the drop.
    EXPECT_LT(glm::distance(glm::vec2(user->rCurPosRoot->position().x, user->rCurPosRoot->position().z),
                            glm::vec2(spot.x, spot.z)),
              1.5f)
        << "it lands where it first stood";
}

} // namespace
} // namespace Zor
