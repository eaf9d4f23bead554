#pragma once

#include "tests/ai/AIFixture.h"

#include "data/static/StaticDataLoader.h"
#include "game/spawning/GameResMng.h"

#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/TaskStatus.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zor {

// Binds each of a task's shared fields to a variable of its own, kept by field name, as a tree binds
// the fields an asset leaves unbound; plain fields keep the task's defaults.
class FieldBench final : public engine::behavior::TaskFieldVisitor {
public:
    void operator()(const char* name, float&) override { plain.push_back(name); }
    void operator()(const char* name, int&) override { plain.push_back(name); }
    void operator()(const char* name, bool&) override { plain.push_back(name); }
    void operator()(const char* name, std::string&) override { plain.push_back(name); }
    void operator()(const char* name, glm::vec3&) override { plain.push_back(name); }

    // Every field name, shared or plain.
    std::vector<std::string> Names() const {
        std::vector<std::string> names = plain;
        for (const auto& [name, variable] : shared) {
            names.push_back(name);
        }
        return names;
    }

    std::map<std::string, std::unique_ptr<engine::behavior::SharedVariable>> shared;
    std::vector<std::string> plain;

protected:
    void VisitEnum(const char* name, int&, const EnumNames&) override { plain.push_back(name); }
    void VisitShared(const char* name, engine::behavior::SharedVariable*& variable,
                     const SharedType& type) override {
        auto& own = shared[name];
        own = type.make();
        variable = own.get();
    }
};

// A query task with its fields bound to variables a test reads and writes by field name, run the way
// the tree runs a task that answers at once.
template <class Task> class TaskBench {
public:
    TaskBench() { task.Fields(fields); }

    template <class V> typename V::ValueType& Var(const std::string& name) {
        auto found = fields.shared.find(name);
        EXPECT_NE(found, fields.shared.end()) << "no field " << name;
        return dynamic_cast<V&>(*found->second).Value;
    }
    engine::Ref<engine::Object>& Object(const std::string& name) {
        return Var<engine::behavior::SharedObject>(name);
    }
    float& Float(const std::string& name) { return Var<engine::behavior::SharedFloat>(name); }
    glm::vec3& Vector(const std::string& name) { return Var<engine::behavior::SharedVector3>(name); }

    // Wakes the task once, then starts and ticks it.
    engine::behavior::TaskStatus Run() {
        if (!awake_) {
            awake_ = true;
            task.OnAwake();
        }
        task.OnStart();
        return task.OnUpdate();
    }

    Task task;
    FieldBench fields;

private:
    bool awake_ = false;
};

// The shipped arena with its mesh, the round's spawning manager and the shipped tables, and characters
// that stand still on the ground with a root, a controller and a navigation agent: what the query tasks
// ask about, without a ragdoll.
class QueryFixture : public AIFixture {
protected:
    // Open ground of the arena, clear of walls.
    static constexpr glm::vec3 kOpen{-11, 0, -2};
    static constexpr float kRootHeight = 1.0f;

    void SetUp() override {
        AIFixture::SetUp();
        ASSERT_TRUE(Load("01 - Worlds 1"));
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
        main = MakeMain();
        main->gameResMng = OnSceneCfg<GameResMng>();
        ASSERT_TRUE(main->gameResMng);
        main->gameResMng->aliveRoles.clear();
        engine::Random::InitState(121);
    }

    // A character of the round standing on the ground point.
    Role* Stand(const std::string& name, const glm::vec3& ground) {
        Role* role = MakeRole(name, ground);
        role->rCurPosRoot = engine::GameObject::Create(name + "Root", role->transform())->transform();
        role->rCurPosRoot->SetPosition(ground + glm::vec3(0, kRootHeight, 0));
        engine::GameObject* agent = engine::GameObject::Create(name + "navAgent");
        agent->transform()->SetPosition(ground);
        role->rAI->navAgent = agent->AddComponent<engine::NavMeshAgent>();
        main->gameResMng->aliveRoles.push_back(role);
        return role;
    }
    static glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0, v.z}; }

    Main* main = nullptr;
};

} // namespace Zor
