#pragma once

#include "tests/game/spawning/SpawningFixture.h"

#include "ai/controller/AIConst.h"
#include "ai/controller/RoleAI.h"
#include "ai/controller/RolePathFinder.h"
#include "ai/states/RoleAIFSM.h"
#include "ai/states/RoleEatItemState.h"
#include "ai/states/RoleHideState.h"
#include "ai/states/RoleLeafingState.h"
#include "ai/states/RoleOnWallState.h"
#include "ai/states/RoleRandomMoveState.h"
#include "ai/states/RoleTraceState.h"
#include "framework/countdowns/CountdownHelper.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"

#include <glm/geometric.hpp>
#include <memory>

namespace Zor {

// A round on the first arena with two computer fighters dropped at chosen points: `self` is steered by
// the states under test, stepped by the test one state step at a time with the perception it sets,
// and `threat` stands where it landed. The user's fighter lands off to the east, at a shipped spawn
// point away from the places the tests use. Nothing thinks on its own: the test chooses every intention.
class StatesFixture : public SpawningFixture {
protected:
    static constexpr float kDropHeight = 12.0f;
    static constexpr int kLandingFrames = 60 * 10;

    // Drops the two fighters at those ground points and waits for every fighter to land.
    // configure sets the round's managers up before its Init.
    void StartDuel(const glm::vec3& selfPoint, const glm::vec3& threatPoint,
                   const std::function<void(GameRuleMng&, GameResMng&)>& configure = {}) {
        SetFirstRow(0, 2, {"FighterEasy", "FighterEasy"});
        // Without the AI manager the fighters get no handler, so nothing of their AI moves them on its
        // own: the test registers the states and steps them itself.
        main->aiMng.reset();
        const glm::vec3 up(0, kDropHeight, 0);
        round = StartRound(GameType::NormalFight, {UserPoint(), selfPoint + up, threatPoint + up}, configure);
        const std::vector<Role*> opponents = Opponents(*round);
        ASSERT_EQ(opponents.size(), 2u);
        self = opponents[0];
        threat = opponents[1];
        ASSERT_GE(FramesUntil([this] {
                      return std::all_of(round->mainRoles.begin(), round->mainRoles.end(),
                                         [](const auto& r) { return r && !r->isLeafing; });
                  }),
                  0)
            << "a fighter never landed";
        ASSERT_LT(FlatDistance(self->rCurPosRoot->position(), selfPoint), 1.5f) << "the fighter landed elsewhere";
        ASSERT_LT(FlatDistance(threat->rCurPosRoot->position(), threatPoint), 1.5f) << "the threat landed elsewhere";
        ai = self->rAI.get();
        ASSERT_NE(ai, nullptr);
        Quiet(*ai);
        Quiet(*threat->rAI);
        if (!ai->aiFSM) {
            RegisterStates();
        }
        ai->aiVariables.inViewRoleCount = 0;
        ai->aiVariables.inViewItemsCount = 0;
        Ground(*self);
        Ground(*threat);
        Equip();
    }

    static glm::vec3 UserPoint() {
        const std::vector<glm::vec3> points = ShippedPoints(3);
        return points.size() == 3 ? points[2] : glm::vec3(7.361f, kDropHeight, 4.25f);
    }
    // Sees only that character.
    void See(Role* character) {
        ai->aiVariables.inViewRoles[0] = character;
        ai->aiVariables.inViewRoleCount = character ? 1 : 0;
    }
    // One state step, as the controller's state timer makes it.
    void Step() { ai->aiFSM->Update(RoleAI::kStateUpdateTime); }

    template <class T> T* State(int id) const { return ai->aiFSM->GetState<T>(id); }
    static float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    GameResMng* round = nullptr;
    Role* self = nullptr;
    Role* threat = nullptr;
    RoleAI* ai = nullptr;

private:
    // No thinking and no state timer: the test steps the state machine itself.
    void Quiet(RoleAI& controller) {
        controller.SetCanThinking(false);
        if (controller.fsmUpdateCDIdx >= 0 && main->countdownHelper) {
            main->countdownHelper->Remove(controller.fsmUpdateCDIdx);
            controller.fsmUpdateCDIdx = -1;
        }
        controller.StopRandomMove();
    }
    // The computer fighter's six states, as its handler registers them.
    void RegisterStates() {
        auto fsm = std::make_shared<RoleAIFSM>(self);
        fsm->RegisterState(AIConst::AILeafingState, std::make_shared<RoleLeafingState>(fsm.get()));
        fsm->RegisterState(AIConst::AILeaveWallState, std::make_shared<RoleOnWallState>(fsm.get()));
        fsm->RegisterState(AIConst::AIRandomMoveState, std::make_shared<RoleRandomMoveState>(fsm.get()));
        fsm->RegisterState(AIConst::AITraceState, std::make_shared<RoleTraceState>(fsm.get()));
        fsm->RegisterState(AIConst::AIHideState, std::make_shared<RoleHideState>(fsm.get()));
        fsm->RegisterState(AIConst::AIEatItemState, std::make_shared<RoleEatItemState>(fsm.get()));
        ai->aiFSM = fsm;
    }
    // The path follower and navigation agent a controller has after its game start.
    void Equip() {
        if (!ai->pathFinder) {
            ai->pathFinder = std::make_unique<RolePathFinder>();
            ai->pathFinder->Init(self);
        }
        if (!ai->navAgent) {
            ai->navAgent = engine::GameObject::Create("SelfnavAgent")->AddComponent<engine::NavMeshAgent>();
        }
    }
    // The controller's ground point under the character's root and its state-step length, as its frame
    // step and state timer keep them.
    static void Ground(Role& character) {
        RoleAI& controller = *character.rAI;
        engine::NavMeshHit hit;
        if (character.rCurPosRoot &&
            engine::NavMesh::SamplePosition(character.rCurPosRoot->position(), hit, 6.0f, engine::NavMesh::AllAreas)) {
            controller.navPosition = hit.position;
        }
        if (controller.nextMoveLength <= 0) {
            controller.nextMoveLength = 1.2f;
        }
    }
};

} // namespace Zor
