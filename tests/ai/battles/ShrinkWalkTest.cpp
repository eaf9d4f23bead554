#include "tests/game/rounds/RoundFixture.h"

#include "ai/controller/RoleAI.h"
#include "ai/controller/RoleAIAction.h"
#include "framework/util/MathUtil.h"
#include "game/arena/ShrinkCircleHandler.h"
#include "game/debug/GM.h"

#include <glm/geometric.hpp>
#include <vector>

namespace Zor {
namespace {

using Framework::MathUtil;

using ShrinkWalkTest = RoundFixture;

// A fight with the shrinking circle switched on: the computer fighters stand side by side by the edge,
// each the other's nearest foe, as the first stage starts. Each walks back into the circle the stage
// ends on before it ends, whatever its mind would choose on the thinks between.
TEST_F(ShrinkWalkTest, ComputerFightersByTheEdgeWalkIntoTheComingCircleBeforeTheStageEnds) {
    ASSERT_NE(ToSecondFight([] {
                  MainObject()->gm->useShrinkCircle = true;
                  MainObject()->gm->notUseLitAnimal = true;
                  MainObject()->gm->notGenerWild = true;
              }),
              nullptr);
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    const MapManager* map = MainObject()->mapMng.get();
    ShrinkCircleHandler* handler = map->shrinkHandler.get();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler->curShrinkCircleData(), nullptr);
    std::vector<Role*> opponents;
    for (const engine::Ref<Role>& role : Spawning()->mainRoles) {
        if (role && role.get() != Self()) {
            opponents.push_back(role.get());
        }
    }
    ASSERT_GE(opponents.size(), 2u);
    const glm::vec3 centre = MathUtil::ClearY(ArenaCentre());
    const float edge = map->radius - 1.5f;
    for (size_t i = 0; i < opponents.size(); ++i) {
        const glm::vec3 at = centre + glm::vec3(edge, 0, 2.0f * static_cast<float>(i));
        opponents[i]->apr->SetPosition({at.x, RootOf(*opponents[i]).y, at.z});
    }
    // The user stands well inside, away from the edge and from both.
    Self()->apr->SetPosition({centre.x - 8, RootOf(*Self()).y, centre.z});
    Frames(2);

    handler->StartShrinkCircle({});
    ASSERT_TRUE(handler->shrinking());
    const ShrinkCricleData stage = *handler->curShrinkCircleData();
    std::vector<Role*> walkers;
    for (Role* opponent : opponents) {
        if (opponent->rAI->aiAction == RoleAIAction::InShrink) {
            walkers.push_back(opponent);
        }
    }
    ASSERT_FALSE(walkers.empty()) << "the fighters by the edge set off into the circle";
    const glm::vec3 target = handler->targetCenterPoint();
    // Up to the last frames before the stage's end, when the arena takes the circle and whoever
    // stands outside it falls.
    Frames(static_cast<int>(stage.shrinkTime * 60) - 6);
    ASSERT_EQ(Main::CurGameType(), GameType::NormalFight) << "the fight goes on";
    ASSERT_TRUE(handler->shrinking()) << "the stage still runs";
    for (size_t i = 0; i < walkers.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(InPlay(*walkers[i]));
        EXPECT_LT(glm::distance(MathUtil::ClearY(RootOf(*walkers[i])), target), stage.finalRadius)
            << "inside the circle the stage ends on";
    }
}

} // namespace
} // namespace Zor
