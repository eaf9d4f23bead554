#include "tests/ai/tasks/library/LibraryFixture.h"
#include "tests/engine/core/LogCapture.h"

#include "ai/controller/BaseRoleAIHandler.h"

#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/TaskRegistry.h"

namespace Zor {
namespace {

using engine::behavior::SharedObject;
using engine::behavior::TaskStatus;
using Fields = std::vector<std::pair<std::string, std::string>>;

class StateTasksTest : public LibraryFixture {};

struct LibraryTask {
    const char* type;
    Fields shared;
    nlohmann::json plain;
};

// Every task of the library is made by its name and reads every field a tree asset gives it by the
// names the assets use; a misspelt field would be refused as unknown.
TEST_F(StateTasksTest, EveryLibraryTaskIsMadeByNameWithItsFields) {
    const std::pair<std::string, std::string> self{"self", "SharedObject"};
    const std::pair<std::string, std::string> target{"targetRole", "SharedObject"};
    const LibraryTask tasks[] = {
        {"RoleNearEdgeConditional", {self, {"edgePoint", "SharedVector3"}, {"edgeNormal", "SharedVector3"}}, {}},
        {"RoleLeaveEdgeAction",
         {self, target, {"roleEdgePoint", "SharedVector3"}, {"roleEdgeNormal", "SharedVector3"}},
         {}},
        {"RoleEatItemAction", {self, {"targetItem", "SharedObject"}}, {}},
        {"RoleMoveToPosAction", {self, target, {"targetPosition", "SharedVector3"}}, {}},
        {"RoleMoveDownAction", {self}, {}},
        {"RoleRandomMoveAction", {self}, {}},
        {"ChangeBehaviorTreeAction", {self}, {{"aiType", "WildAnimal"}, {"aiID", "Wolf"}}},
        {"SetRoleBehaviorAction", {self}, {{"action", "LeaveWall"}}},
        {"BlankSuccessAction", {}, {}},
        {"RoleActionReset", {self}, {}},
        {"InAtkRangeConditional", {self, target, {"targetRange", "SharedFloat"}}, {}},
        {"TargetAtkSelfConditional", {self, target}, {}},
        {"RoleBehaviorConditional", {self}, {{"action", "InShrink"}}},
        {"RoleLookAtConditional", {self, {"target", "SharedObject"}, {"lookAtCos", "SharedFloat"}}, {}},
        {"RoleInGroundCondition", {{"role", "SharedObject"}}, {}},
        {"RoleLeafingConditional", {self}, {}},
        {"RandomConditional", {{"truePercent", "SharedFloat"}}, {}},
        {"RayCastObsConditional",
         {{"startPoint", "SharedVector3"}, {"dir", "SharedVector3"}, {"distance", "SharedFloat"},
          {"layerMask", "SharedLayerMask"}},
         {}},
        {"WeaponAtkTypeConditional", {self}, {{"matchType", "Bullet"}}},
    };
    LogCapture log;
    for (const LibraryTask& t : tasks) {
        SCOPED_TRACE(t.type);
        EXPECT_NE(engine::behavior::TaskRegistry::Create(t.type), nullptr);
        OneTask task(t.type, t.shared, t.plain.is_null() ? nlohmann::json::object() : t.plain);
        EXPECT_TRUE(task.built());
    }
    EXPECT_FALSE(log.Contains("error:"));
}

// The asset's intention is set through the controller; without a controller there is nothing to set.
TEST_F(StateTasksTest, SettingTheIntentionNeedsAController) {
    Role* self = MakeRole("Self", {0, 0, 0});
    RoleAIFSM& machine = Machine(*self);
    OneTask set("SetRoleBehaviorAction", {{"self", "SharedObject"}}, {{"action", "EatItem"}});
    ASSERT_TRUE(set.built());
    set.var<SharedObject>("self").Value = self;
    EXPECT_EQ(set.Tick(), TaskStatus::Success);
    EXPECT_EQ(self->rAI->aiAction, RoleAIAction::EatItem);
    EXPECT_EQ(machine.curStateId(), AIConst::AIEatItemState) << "the state carrying it out was asked for";
    self->rAI = nullptr;
    EXPECT_EQ(set.Tick(), TaskStatus::Failure);
}

// The two placeholders succeed and change nothing, with or without a character.
TEST_F(StateTasksTest, TheBlankActionsSucceedAndChangeNothing) {
    Role* self = MakeRole("Self", {0, 0, 0});
    self->rAI->aiAction = RoleAIAction::Hide;
    OneTask blank("BlankSuccessAction", {});
    OneTask reset("RoleActionReset", {{"self", "SharedObject"}});
    EXPECT_EQ(blank.Tick(), TaskStatus::Success);
    EXPECT_EQ(reset.Tick(), TaskStatus::Success);
    reset.var<SharedObject>("self").Value = self;
    EXPECT_EQ(reset.Tick(), TaskStatus::Success);
    EXPECT_EQ(self->rAI->aiAction, RoleAIAction::Hide);
}

// A running tree hands its character to another AI: the controller takes the new kind and its tree and
// thinks again, while the old tree finishes its tick without being walked a second time inside it.
TEST_F(StateTasksTest, ChangingTheTreeFromInsideATickHandsTheCharacterOver) {
    // Read through the run's own resource manager, which also loads the fighter tree.
    ASSERT_TRUE(Framework::StaticDataLoader::InitStaticData({"SDNormalFightAI", "SDAIWeapon", "SDConstant"},
                                                            Const::STATIC_DATA_PATH));
    Role* self = Steerable("Self", {0, 0, -8}, true);
    auto* tree = self->gameObject()->AddComponent<engine::behavior::BehaviorTree>();
    self->rAI->behaviorTree = tree;
    const nlohmann::json document = {
        {"variables", {{"self", {{"type", "SharedObject"}}}}},
        {"root",
         {{"type", "ChangeBehaviorTreeAction"},
          {"fields", {{"self", {{"shared", "self"}}}, {"aiType", "NormalFight"}, {"aiID", "Normal"}}}}}};
    tree->SetExternalBehavior(engine::behavior::BehaviorTreeAsset::Decode("Test/Change", document.dump()));
    ASSERT_TRUE(tree->SetVariableValue("self", self));
    tree->EnableBehavior();
    LogCapture log;
    tree->Tick();
    EXPECT_EQ(self->rAI->aiType, RoleAIType::NormalFight);
    EXPECT_EQ(self->rAI->aiID, "Normal");
    ASSERT_NE(self->rAI->curHandler, nullptr);
    EXPECT_TRUE(self->rAI->canThinking);
    ASSERT_NE(tree->externalBehavior(), nullptr);
    EXPECT_NE(tree->externalBehavior()->path, "Test/Change");
    EXPECT_FALSE(log.Contains("error:"));
    tree->Tick();
    EXPECT_FALSE(tree->lastTick().entries().empty()) << "the new tree runs on the next think";

    OneTask none("ChangeBehaviorTreeAction", {{"self", "SharedObject"}}, {{"aiType", "NormalFight"}});
    EXPECT_EQ(none.Tick(), TaskStatus::Failure) << "no character";
}

} // namespace
} // namespace Zor
