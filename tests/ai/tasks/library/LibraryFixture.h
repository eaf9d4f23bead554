#pragma once

#include "tests/ai/AIFixture.h"

#include "ai/controller/AIConst.h"
#include "ai/controller/RolePathFinder.h"
#include "ai/states/RoleAIFSM.h"
#include "fighters/input/RoleInput.h"
#include "framework/states/StateBase.h"

#include "engine/behavior/BehaviorTreeAsset.h"
#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TreeInstance.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Zor {

// One task built from a one-node tree asset, as the game's trees build theirs: each listed shared field
// bound to a tree variable of the same name and type, plain fields set as the asset writes them. The
// tree wakes the task before its first tick.
class OneTask {
public:
    // shared: (field, variable type) pairs; plain: field values written in the asset.
    OneTask(const std::string& type, const std::vector<std::pair<std::string, std::string>>& shared,
            const nlohmann::json& plain = nlohmann::json::object()) {
        nlohmann::json fields = plain;
        nlohmann::json variables = nlohmann::json::object();
        for (const auto& [field, variableType] : shared) {
            variables[field] = {{"type", variableType}};
            fields[field] = {{"shared", field}};
        }
        const nlohmann::json document = {{"variables", variables},
                                         {"root", {{"type", type}, {"fields", fields}}}};
        asset_ = engine::behavior::BehaviorTreeAsset::Decode("Test/" + type, document.dump());
        tree_ = asset_ ? asset_->Instantiate(nullptr) : nullptr;
    }

    // The asset was read and the task made.
    bool built() const { return tree_ && tree_->root(); }
    template <class T> T& task() const { return dynamic_cast<T&>(*tree_->root()); }
    template <class V> V& var(const std::string& name) const {
        return dynamic_cast<V&>(*tree_->FindVariable(name));
    }
    // One tick of the task: started, stepped and ended, as a tree ticks a task that never stays running.
    engine::behavior::TaskStatus Tick() {
        if (!awake_) {
            awake_ = true;
            tree_->root()->OnAwake();
        }
        return tree_->root()->Run(nullptr);
    }

private:
    std::shared_ptr<engine::behavior::BehaviorTreeAsset> asset_;
    std::unique_ptr<engine::behavior::TreeInstance> tree_;
    bool awake_ = false;
};

// The first arena, a main object with its map manager, seeded randomness, and bare characters that can
// be steered (a move input) and walk the mesh (a navigation agent where the test asks for one).
class LibraryFixture : public AIFixture {
protected:
    void SetUp() override {
        AIFixture::SetUp();
        ASSERT_TRUE(Load("01 - Worlds 1"));
        main = MakeMain();
        ASSERT_TRUE(main->mapMng);
        engine::Random::InitState(122);
    }

    // A bare character with a move input; with an agent, placed on the mesh as a game start places it.
    static Role* Steerable(const std::string& name, const glm::vec3& position, bool agent = false) {
        Role* role = MakeRole(name, position);
        RoleInput* input = role->gameObject()->AddComponent<RoleInput>();
        role->rInput = input;
        // The object stands in for the ragdoll's root bone, which the path follower steers from.
        role->rCurPosRoot = role->transform();
        if (agent) {
            role->rAI->AfterGameStart();
        }
        return role;
    }
    static glm::vec3 OuterInput(const Role& role) {
        return {role.rInput->outerInputX, 0.0f, role.rInput->outerInputZ};
    }
    // A path follower, and a complete path from the character to the point stored for the move tasks.
    static void StorePathTo(Role& role, const glm::vec3& point) {
        RoleAI& ai = *role.rAI;
        ai.pathFinder = std::make_unique<RolePathFinder>();
        ai.pathFinder->Init(&role);
        ASSERT_TRUE(engine::NavMesh::CalculatePath(ai.navPosition, point, engine::NavMesh::AllAreas,
                                                   ai.tempTargetPath));
        ASSERT_EQ(ai.tempTargetPath.status, engine::NavMeshPathStatus::PathComplete);
    }
    // A state machine with a do-nothing state for eating; asking for a state it lacks leaves it in none.
    static RoleAIFSM& Machine(Role& role) {
        role.rAI->aiFSM = std::make_shared<RoleAIFSM>(&role);
        role.rAI->aiFSM->RegisterState(AIConst::AIEatItemState,
                                       std::make_shared<Framework::StateBase>(AIConst::AIEatItemState));
        return *role.rAI->aiFSM;
    }

    Main* main = nullptr;
};

} // namespace Zor
