#include "tests/ai/AIFixture.h"
#include "tests/engine/core/LogCapture.h"

#include "ai/tasks/NewRoleSetAction.h"

#include "engine/assets/Assets.h"
#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/BehaviorTreeAsset.h"

#include <functional>
#include <optional>

namespace Zor {
namespace {

constexpr const char* kTreePath = "Assets/ABData/BehaviorTree/NewNormalBhr.asset";

class NewNormalBhrTest : public AIFixture {
protected:
    void SetUp() override {
        AIFixture::SetUp();
        ASSERT_TRUE(Load("01 - Worlds 1"));
        MakeMain();
    }

    // A fighter running the shipped tree with its "self" set, as the fighter handler sets it at game start.
    Role* FighterWithTree(const std::string& name) {
        Role* role = MakeRole(name, {0, 0, 0});
        auto* tree = role->gameObject()->AddComponent<engine::behavior::BehaviorTree>();
        tree->SetExternalBehavior(engine::Assets::Load<engine::behavior::BehaviorTreeAsset>(kTreePath));
        EXPECT_TRUE(tree->SetVariableValue("self", role));
        tree->EnableBehavior();
        return role;
    }

    // The action the last tick's successful action node set, or none when no action node succeeded.
    static std::optional<RoleAIAction> ChosenAction(const engine::behavior::BehaviorTree& tree) {
        for (const auto& entry : tree.lastTick().entries()) {
            const auto* action = dynamic_cast<const NewRoleSetAction*>(entry.task);
            if (action && entry.status == engine::behavior::TaskStatus::Success) {
                return action->targetAction;
            }
        }
        return std::nullopt;
    }
};

// The shipped tree is read without a complaint and every task finds its character.
TEST_F(NewNormalBhrTest, TheShippedTreeLoadsWithoutError) {
    LogCapture log;
    auto asset = engine::Assets::Load<engine::behavior::BehaviorTreeAsset>(kTreePath);
    ASSERT_NE(asset, nullptr);
    Role* role = FighterWithTree("Fighter");
    auto* tree = role->gameObject()->GetComponent<engine::behavior::BehaviorTree>();
    ASSERT_TRUE(tree->isRunning());
    tree->Tick();
    EXPECT_EQ(ChosenAction(*tree), RoleAIAction::Confusion);
    EXPECT_FALSE(log.Contains("error:"));
    EXPECT_FALSE(log.Contains("warning:"));
}

struct PriorityCase {
    const char* name;
    std::function<void(Role&, RoleAIVariables&)> set;
    RoleAIAction chosen;
};

// Dropping in comes before leaving a wall, then hiding, eating and chasing; with nothing to do the
// fighter wanders.
TEST_F(NewNormalBhrTest, TheTreeChoosesTheFirstIntentionThatHoldsInPriorityOrder) {
    auto sees = [](RoleAIVariables& v) { v.inViewRoleCount = 1; };
    auto threatened = [](RoleAIVariables& v) { v.threaten = 100; };
    auto items = [](RoleAIVariables& v) {
        v.inViewItemsCount = 2;
        v.defaultEatItemRatio = 1.01f;
    };
    const PriorityCase cases[] = {
        {"everything at once",
         [&](Role& r, RoleAIVariables& v) {
             r.isLeafing = true;
             r.OnWall = true;
             sees(v);
             threatened(v);
             items(v);
         },
         RoleAIAction::Leafing},
        {"on a wall, threatened, items",
         [&](Role& r, RoleAIVariables& v) {
             r.OnWall = true;
             sees(v);
             threatened(v);
             items(v);
         },
         RoleAIAction::LeaveWall},
        {"threatened with items",
         [&](Role&, RoleAIVariables& v) {
             sees(v);
             threatened(v);
             items(v);
         },
         RoleAIAction::Hide},
        {"items and a rival",
         [&](Role&, RoleAIVariables& v) {
             sees(v);
             items(v);
         },
         RoleAIAction::EatItem},
        {"a rival", [&](Role&, RoleAIVariables& v) { sees(v); }, RoleAIAction::Attack},
        {"nothing", [](Role&, RoleAIVariables&) {}, RoleAIAction::Confusion},
    };
    for (const PriorityCase& c : cases) {
        SCOPED_TRACE(c.name);
        Role* role = FighterWithTree(c.name);
        // Perception has found the fighter far from the edge.
        role->rAI->aiVariables.edgeDistance = 20;
        c.set(*role, role->rAI->aiVariables);
        auto* tree = role->gameObject()->GetComponent<engine::behavior::BehaviorTree>();
        tree->Tick();
        EXPECT_EQ(ChosenAction(*tree), c.chosen);
    }
}

// The handler may fill "self" only after the tree has woken its tasks: they still find the character.
TEST_F(NewNormalBhrTest, TasksFindACharacterSetAfterTheTreeWoke) {
    Role* role = MakeRole("Late", {0, 0, 0});
    role->isLeafing = true;
    auto* tree = role->gameObject()->AddComponent<engine::behavior::BehaviorTree>();
    tree->SetExternalBehavior(engine::Assets::Load<engine::behavior::BehaviorTreeAsset>(kTreePath));
    tree->EnableBehavior();
    ASSERT_TRUE(tree->SetVariableValue("self", role));
    tree->Tick();
    EXPECT_EQ(ChosenAction(*tree), RoleAIAction::Leafing);
}

} // namespace
} // namespace Zor
