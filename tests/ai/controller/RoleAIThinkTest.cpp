#include "tests/ai/controller/ControllerFixture.h"

#include "ai/controller/AIMng.h"
#include "ai/controller/BaseRoleAIHandler.h"
#include "ai/controller/RoleNormalFightAI.h"
#include "ai/states/RoleAIFSM.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/AttackInfo.h"

#include "engine/behavior/BehaviorTree.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"

#include <set>
#include <string>
#include <vector>

namespace Zor {
namespace {

using RoleAIThinkTest = ControllerFixture;

// Set up, a computer fighter has its handler, its six-state machine and its tree, but does not think
// until the game starts; then it thinks once at once and again every thinkingTime (0.5 s for its row).
TEST_F(RoleAIThinkTest, AFighterThinksFromGameStartEveryThinkingTime) {
    Role* self = Fighter(kWest);
    ASSERT_TRUE(self);
    RoleAI& ai = AI(self);
    ASSERT_TRUE(ai.curHandler);
    ASSERT_TRUE(dynamic_cast<RoleNormalFightAI*>(ai.curHandler.get()));
    ASSERT_TRUE(ai.aiFSM);
    ASSERT_TRUE(ai.behaviorTree);
    EXPECT_TRUE(ai.behaviorTree->externalBehavior()) << "the fighters' tree is loaded";
    EXPECT_FALSE(ai.canThinking);
    EXPECT_EQ(ai.circleThinkCountdownIdx, -1);

    ai.AfterGameStart();
    EXPECT_TRUE(ai.canThinking);
    EXPECT_FLOAT_EQ(ai.thinkingTime, 0.5f);
    // Each think re-arms the timer under a new id.
    std::set<int> thinks{ai.circleThinkCountdownIdx};
    for (int i = 0; i < 3 * 60; ++i) {
        Frames(1);
        thinks.insert(ai.circleThinkCountdownIdx);
    }
    EXPECT_EQ(thinks.size(), 7u) << "the first think and one every half second";

    ai.SetCanThinking(false);
    EXPECT_EQ(ai.circleThinkCountdownIdx, -1);
    Seconds(1);
    EXPECT_EQ(ai.circleThinkCountdownIdx, -1) << "thinking off leaves the timer off";
}

// A character in a hit reaction, a dead one and the user's never switch to thinking; the hit's end
// switches a computer fighter back on.
TEST_F(RoleAIThinkTest, HitDeadAndUserCharactersAreNotSwitchedToThinking) {
    Role* self = Fighter(kWest);
    ASSERT_TRUE(self);
    RoleAI& ai = AI(self);
    ai.AfterGameStart();
    ASSERT_TRUE(ai.canThinking);
    AttackInfo hit;
    hit.hitTime = 1;
    self->OnBeHit(hit, false);
    EXPECT_FALSE(ai.canThinking);
    ai.SetCanThinking(true);
    EXPECT_FALSE(ai.canThinking) << "refused during the hit";
    Seconds(1.1f);
    EXPECT_FALSE(self->BeHit());
    EXPECT_TRUE(ai.canThinking) << "the hit's end thinks again";

    self->IsDead = true;
    ai.SetCanThinking(false);
    ai.SetCanThinking(true);
    EXPECT_FALSE(ai.canThinking);
    self->IsDead = false;

    self->realControll = true;
    ai.SetCanThinking(true);
    EXPECT_FALSE(ai.canThinking);
}

// An AI id without its tuning row is reported and leaves the character without AI: no handler, no
// state machine, never thinking, while the ground probe and the agent still work.
TEST_F(RoleAIThinkTest, AnAIIdWithoutARowLeavesTheCharacterWithoutAI) {
    Role* self = Fighter(kWest);
    ASSERT_TRUE(self);
    RoleAI& ai = AI(self);
    std::vector<std::string> errors;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    for (const std::string id : {"NoSuchRow", ""}) {
        SCOPED_TRACE(id);
        errors.clear();
        ai.Init(self, RoleAIType::NormalFight, id);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("SDNormalFightAI row \"" + id + "\""), std::string::npos) << errors[0];
        EXPECT_FALSE(ai.curHandler);
        EXPECT_FALSE(ai.aiFSM);
        EXPECT_EQ(ai.fsmUpdateCDIdx, -1);
        ai.AfterGameStart();
        EXPECT_FALSE(ai.canThinking);
        ai.OnUpdate();
        EXPECT_TRUE(ai.navAgent);
    }
    engine::Log::RemoveListener(listener);
}

// The AI kinds without a handler of their own yet get none; each call makes a new handler.
TEST_F(RoleAIThinkTest, TheFactoryMakesANewFighterHandlerPerCall) {
    ASSERT_TRUE(main->aiMng);
    const auto first = main->aiMng->GetRoleAIHandler(RoleAIType::NormalFight);
    const auto second = main->aiMng->GetRoleAIHandler(RoleAIType::NormalFight);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_FALSE(main->aiMng->GetRoleAIHandler(RoleAIType::Null));
}

// The agent lives on "<character>navAgent" at the scene root, steers nothing, and every frame stands
// under the root at the ground's height; a second game start keeps it.
TEST_F(RoleAIThinkTest, TheNavigationAgentStandsUnderTheRootAtTheGroundHeight) {
    Role* self = Fighter(kWest);
    ASSERT_TRUE(self);
    RoleAI& ai = AI(self);
    EXPECT_FALSE(ai.navAgent) << "made at game start";
    ai.AfterGameStart();
    engine::NavMeshAgent* agent = ai.navAgent.get();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->gameObject()->name, self->gameObject()->name + "navAgent");
    EXPECT_EQ(agent->transform()->parent(), nullptr);
    EXPECT_FALSE(agent->autoTraverseOffMeshLink || agent->autoRepath || agent->autoBraking);
    EXPECT_TRUE(agent->enabled());

    for (const glm::vec3 offset : {glm::vec3(0), glm::vec3(2, 0, 1), glm::vec3(-1, 0.5f, 3)}) {
        self->rCurPosRoot->SetPosition(kWest + glm::vec3(0, 1, 0) + offset);
        ai.OnUpdate();
        const glm::vec3 root = Root(self);
        EXPECT_NEAR(ai.navHeight, 0, 0.2f) << "the arena floor";
        EXPECT_EQ(ai.navPosition.y, ai.navHeight);
        EXPECT_EQ(agent->transform()->position(), glm::vec3(root.x, ai.navHeight, root.z));
    }
    ai.AfterGameStart();
    EXPECT_EQ(ai.navAgent.get(), agent);
    ai.SetCanThinking(false);
    EXPECT_FALSE(agent->enabled());

    // Off the ground the last height stays and the point follows the root.
    const float last = ai.navHeight;
    self->rCurPosRoot->SetPosition({60, 5, 0});
    ai.OnUpdate();
    EXPECT_EQ(ai.navPosition, glm::vec3(60, last, 0));
}

// The AI steers by the flat unit direction in the outer input; a zero or vertical direction stops.
TEST_F(RoleAIThinkTest, TheMoveDirectionIsWrittenFlatAndNormalisedIntoTheOuterInput) {
    Role* self = Fighter(kWest);
    ASSERT_TRUE(self);
    struct Case {
        glm::vec3 dir;
        float x;
        float z;
    };
    for (const Case& c : {Case{{3, 7, 4}, 0.6f, 0.8f}, Case{{0, 0, -2}, 0, -1}, Case{{0, 0, 0}, 0, 0},
                          Case{{0, 5, 0}, 0, 0}}) {
        AI(self).SetMoveDir(c.dir);
        EXPECT_NEAR(self->rInput->outerInputX, c.x, 1e-6f);
        EXPECT_NEAR(self->rInput->outerInputZ, c.z, 1e-6f);
    }
}

// Asking for the current intention changes nothing; another one asks the machine for its state, and
// one without a state leaves the machine without one.
TEST_F(RoleAIThinkTest, AnIntentionAsksTheMachineForItsState) {
    Role* self = Fighter(kWest);
    ASSERT_TRUE(self);
    RoleAI& ai = AI(self);
    ai.SetAIAction(RoleAIAction::Confusion);
    EXPECT_EQ(ai.aiFSM->curStateId(), 5);
    EXPECT_TRUE(ai.inRandomMove);
    ai.StopRandomMove();
    ai.SetAIAction(RoleAIAction::Confusion);
    EXPECT_FALSE(ai.inRandomMove) << "the same intention does not enter the state again";
    ai.SetAIAction(RoleAIAction::PushCoin);
    EXPECT_EQ(ai.aiFSM->curStateId(), -1);
    ai.SetAIAction(RoleAIAction::Attack);
    EXPECT_EQ(ai.aiFSM->curStateId(), 2);
}

// Cleared before death, the AI stops everything: no machine, no tree, no follower, no countdowns, no
// input, no thinking.
TEST_F(RoleAIThinkTest, ClearingTheThinkDataStopsEveryAIActivity) {
    Role* self = Fighter(kWest);
    ASSERT_TRUE(self);
    RoleAI& ai = AI(self);
    ai.AfterGameStart();
    ai.SetAIAction(RoleAIAction::Confusion);
    ai.SetNotWantTraceRole(self);
    ASSERT_TRUE(ai.inRandomMove);
    ai.ClearThinkData();
    EXPECT_FALSE(ai.aiFSM);
    EXPECT_FALSE(ai.pathFinder);
    EXPECT_FALSE(ai.navAgent);
    EXPECT_FALSE(ai.behaviorTree->isRunning());
    EXPECT_FALSE(ai.behaviorTree->externalBehavior());
    EXPECT_FALSE(ai.canThinking);
    EXPECT_FALSE(ai.inRandomMove);
    EXPECT_FALSE(ai.aiVariables.notWantTraceRole);
    for (const int idx : {ai.circleThinkCountdownIdx, ai.fsmUpdateCDIdx, ai.minuThreatenCDIdx,
                          ai.randomMoveCDIdx, ai.notWantTraceCDIdx}) {
        EXPECT_EQ(idx, -1);
    }
    EXPECT_EQ(glm::vec2(self->rInput->outerInputX, self->rInput->outerInputZ), glm::vec2(0));
    EXPECT_FALSE(ai.SetDestination(kWest + glm::vec3(3, 0, 0), 1));
    EXPECT_TRUE(ai.curHandler) << "the handler stays";
}

} // namespace
} // namespace Zor
