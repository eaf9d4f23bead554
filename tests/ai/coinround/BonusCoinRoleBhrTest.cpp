/*
 * Checks the coin fighter's behaviour tree asset at two depths. The first test instantiates the
 * asset directly and inspects its tasks and variables without running them. The second hands the
 * same asset to a character's tree component, ticks it once and reads the action left on the
 * character's AI. Both need the arena and the main object in place before they make the character.
 */
#include "tests/ai/AIFixture.h"
#include "tests/engine/core/LogCapture.h"

#include "ai/coinround/RoleBonusCoinAI.h"
#include "ai/coinround/tasks/AvoidWallObstacleAction.h"
#include "ai/coinround/tasks/HasNearObstacleCditional.h"
#include "ai/coinround/tasks/HasPushingCoinCditional.h"
#include "ai/coinround/tasks/HasTargetCoinCdtional.h"
#include "ai/coinround/tasks/HasTargetPointCdtional.h"
#include "ai/coinround/tasks/RoleBCResumeMoveAction.h"
#include "ai/coinround/tasks/RoleBonusCoinMoveAction.h"
#include "ai/tasks/NewRoleSetAction.h"

#include "engine/assets/Assets.h"
#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/BehaviorTreeAsset.h"

#include <functional>
#include <string>
#include <vector>

namespace Zor {
namespace {

const std::string kTreePath =
    std::string(BaseRoleAIHandler::kBehaviorTreeFolder) + RoleBonusCoinAI::kBehaviorName + ".asset";

using BonusCoinRoleBhrTest = AIFixture;

// The shipped tree is read without a complaint, holds every coin task once, binds each to the
// character variable, and sets the thresholds from its own variables.
TEST_F(BonusCoinRoleBhrTest, TheShippedTreeLoadsAndEveryTaskResolves) {
    ASSERT_TRUE(Load("01 - Worlds 1"));
    MakeMain();
    // Capture starts before the asset is loaded, so the checks at the end cover messages from
    // loading, instantiating and the variable lookups alike.
    LogCapture log;
    const auto asset = engine::Assets::Load<engine::behavior::BehaviorTreeAsset>(kTreePath);
    ASSERT_NE(asset, nullptr);
    Role* role = MakeRole("Pusher", {0, 0, 0});
    auto* tree = role->gameObject()->AddComponent<engine::behavior::BehaviorTree>();
    const std::unique_ptr<engine::behavior::TreeInstance> instance = asset->Instantiate(tree);
    ASSERT_NE(instance, nullptr);
    // Each predicate turns a cast result into a bool: non-null means the task is of that class or
    // derives from it.
    const std::vector<std::pair<const char*, std::function<bool(const engine::behavior::BehaviorTask*)>>> kinds = {
        {"HasNearObstacleCditional", [](auto* t) { return dynamic_cast<const HasNearObstacleCditional*>(t); }},
        {"AvoidWallObstacleAction", [](auto* t) { return dynamic_cast<const AvoidWallObstacleAction*>(t); }},
        {"HasTargetPointCdtional", [](auto* t) { return dynamic_cast<const HasTargetPointCdtional*>(t); }},
        {"HasPushingCoinCditional", [](auto* t) { return dynamic_cast<const HasPushingCoinCditional*>(t); }},
        {"HasTargetCoinCdtional", [](auto* t) { return dynamic_cast<const HasTargetCoinCdtional*>(t); }},
        {"RoleBCResumeMoveAction", [](auto* t) { return dynamic_cast<const RoleBCResumeMoveAction*>(t); }},
        {"RoleBonusCoinMoveAction", [](auto* t) { return dynamic_cast<const RoleBonusCoinMoveAction*>(t); }},
        {"NewRoleSetAction", [](auto* t) { return dynamic_cast<const NewRoleSetAction*>(t); }},
    };
    for (const auto& [name, is] : kinds) {
        SCOPED_TRACE(name);
        int found = 0;
        for (const auto& task : instance->tasks()) {
            // Exactly one match is required: 0 means the task is missing or was built as another
            // type, 2 means the tree holds a duplicate.
            found += is(task.get()) ? 1 : 0;
        }
        EXPECT_EQ(found, 1);
    }
    const auto* self = instance->FindVariable("self");
    for (const auto& task : instance->tasks()) {
        // The conditional and action bases are separate instantiations of one template, so each
        // needs its own cast; tasks that match neither are passed over.
        if (const auto* coinTask = dynamic_cast<const NewRoleTask<engine::behavior::Conditional>*>(task.get())) {
            EXPECT_EQ(coinTask->self.get(), self);
        }
        if (const auto* coinTask = dynamic_cast<const NewRoleTask<engine::behavior::Action>*>(task.get())) {
            EXPECT_EQ(coinTask->self.get(), self);
        }
    }
    // The cast yields null both for a missing variable and for one of another type, so the asserts
    // must come before the values are read.
    const auto* minPushing = dynamic_cast<const engine::behavior::SharedInt*>(instance->FindVariable("minPushingCount"));
    const auto* minTarget = dynamic_cast<const engine::behavior::SharedInt*>(instance->FindVariable("minTargetCount"));
    ASSERT_NE(minPushing, nullptr);
    ASSERT_NE(minTarget, nullptr);
    // A threshold of 0 would let the pushing condition succeed with no coin in the box, since a
    // worth of 0 already meets it.
    EXPECT_GT(minPushing->Value, 0);
    EXPECT_GT(minTarget->Value, 0);
    for (const auto& task : instance->tasks()) {
        if (const auto* pushing = dynamic_cast<const HasPushingCoinCditional*>(task.get())) {
            // Pointers are compared, not values: a task holding its own integer with an equal
            // number would still fail.
            EXPECT_EQ(pushing->minPushingCount.get(), minPushing);
        }
        if (const auto* target = dynamic_cast<const HasTargetCoinCdtional*>(task.get())) {
            EXPECT_EQ(target->minTargetCount.get(), minTarget);
        }
    }
    EXPECT_FALSE(log.Contains("error:"));
    EXPECT_FALSE(log.Contains("warning:"));
}

// With nothing near, no path and no coin on the arena, the tree falls through to wandering.
TEST_F(BonusCoinRoleBhrTest, WithNothingToPushTheFighterWanders) {
    ASSERT_TRUE(Load("01 - Worlds 1"));
    MakeMain();
    Role* role = MakeRole("Pusher", {0, 0, 0});
    auto* tree = role->gameObject()->AddComponent<engine::behavior::BehaviorTree>();
    // The asset goes in before the variable is set, because "self" is declared by the tree, and
    // the character is bound before the tree is enabled and its tasks run.
    tree->SetExternalBehavior(engine::Assets::Load<engine::behavior::BehaviorTreeAsset>(kTreePath));
    ASSERT_TRUE(tree->SetVariableValue("self", role));
    tree->EnableBehavior();
    // No frames are run here, so the action checked next comes from this single pass.
    tree->Tick();
    EXPECT_EQ(role->rAI->aiAction, RoleAIAction::Confusion);
}

} // namespace
} // namespace Zor
