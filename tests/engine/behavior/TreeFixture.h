/*
 * Gives the behaviour tree tests their tasks, their JSON builders and a fixture that resets the
 * engine's global state around each test. A tree's JSON goes into an in-memory asset source, is
 * loaded through Assets like a real asset and is set on a new component. When the tree runs, its
 * scripted tasks write to one journal shared by the whole process, which the tests compare along
 * with the root's answer. SetUp must come before LoadTree, because it installs the source that
 * LoadTree writes to.
 */
#pragma once

#include "tests/engine/assets/MemorySource.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/BehaviorTreeAsset.h"
#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/tasks/Action.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace behavior_test {

// The hooks the test tasks received, in order: "a.Start", "a.Update", ...
inline std::vector<std::string> journal;

// Answers the letters of `answers` one per update (S success, F failure, R running), staying on the
// last letter, and writes each hook it receives into the journal.
class ScriptedAction : public engine::behavior::Action {
public:
    // Ties the keys of the node's "fields" object to members. A key that is not visited here is
    // refused by the loader as an unknown field.
    void Fields(engine::behavior::TaskFieldVisitor& visit) override {
        visit("label", label);
        visit("answers", answers);
    }
    void OnAwake() override { Note("Awake"); }
    void OnStart() override { Note("Start"); }
    engine::behavior::TaskStatus OnUpdate() override {
        Note("Update");
        // next_ goes on growing, and min holds the index at the last letter: "RS" answers R, S, S
        // and so on. The check for empty answers also keeps size() - 1 from wrapping round to a
        // huge index.
        char letter = answers.empty() ? 'S' : answers[std::min(next_++, answers.size() - 1)];
        // Any letter other than F and R counts as success.
        return letter == 'F'   ? engine::behavior::TaskStatus::Failure
               : letter == 'R' ? engine::behavior::TaskStatus::Running
                               : engine::behavior::TaskStatus::Success;
    }
    void OnEnd() override { Note("End"); }
    void OnBehaviorRestart() override { Note("Restart"); }

    std::string label = "?";
    std::string answers = "S";

private:
    void Note(const char* hook) { journal.push_back(label + "." + hook); }
    // Neither OnStart nor OnBehaviorRestart sets this back, so the letters carry on from one run
    // of the tree to the next.
    size_t next_ = 0;
};

enum class TestMode { Walk, Run, Hide };

// Every kind of field a task can declare; it counts its updates in `counter` and succeeds while
// the count stays below `limit`.
class FieldsAction : public engine::behavior::Action {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override {
        visit("speed", speed);
        visit("steps", steps);
        visit("loud", loud);
        visit("tag", tag);
        visit("offset", offset);
        // An enum needs its table of names, and the error for an unknown name lists them in this
        // order.
        visit.Enum("mode", mode,
                   {{"Walk", TestMode::Walk}, {"Run", TestMode::Run}, {"Hide", TestMode::Hide}});
        visit("target", target);
        visit("mask", mask);
        visit("counter", counter);
        visit("limit", limit);
    }
    engine::behavior::TaskStatus OnUpdate() override {
        // The count goes up before it is compared: with a limit of 3 and a count starting at 0,
        // three updates give success, success, failure.
        ++counter->Value;
        return counter->Value < limit->Value ? engine::behavior::TaskStatus::Success
                                             : engine::behavior::TaskStatus::Failure;
    }

    float speed = 0;
    int steps = 0;
    bool loud = false;
    std::string tag;
    glm::vec3 offset{0};
    TestMode mode = TestMode::Walk;
    // These four can be bound to a tree variable or given a value of their own. Tasks bound to the
    // same variable work on one value, so a change made by one is seen by the others.
    engine::behavior::SharedRef<engine::behavior::SharedObject> target;
    engine::behavior::SharedRef<engine::behavior::SharedLayerMask> mask;
    engine::behavior::SharedRef<engine::behavior::SharedInt> counter;
    engine::behavior::SharedRef<engine::behavior::SharedInt> limit;
};

// Sets the tree at the asset path `next` (none when empty) on its own component as it starts, as a
// task handing the AI another tree does.
class SwapTreeAction : public engine::behavior::Action {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override { visit("next", next); }
    void OnStart() override {
        // This runs while the owner is in the middle of ticking the tree this task belongs to, so
        // the old tree has to last until that tick is over: OnUpdate below is still called.
        Owner()->SetExternalBehavior(
            next.empty() ? nullptr : engine::Assets::Load<engine::behavior::BehaviorTreeAsset>(next));
    }
    engine::behavior::TaskStatus OnUpdate() override {
        journal.push_back("swap.Update");
        return engine::behavior::TaskStatus::Success;
    }

    std::string next;
};

// A shared type of the program's own, registered beside the built-in ones.
class SharedTestObject final : public engine::behavior::SharedValue<engine::Ref<engine::GameObject>> {
public:
    // The same text as in the registration, and the one that type errors print for such a
    // variable.
    std::string_view TypeName() const override { return "SharedTestObject"; }
    bool ReadValue(const nlohmann::json& json, std::string& error) override {
        // The message is set before the check, so it means something just when the result is
        // false.
        error = "expected null";
        return json.is_null();
    }
    std::string ToString() const override { return Value ? Value->name : "null"; }
};

class TreeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test may have left behind, as the runtime, the assets, the layer
        // names and the journal are all global.
        engine::Runtime::Reset();
        engine::Assets::ClearCache();
        auto source = std::make_unique<engine::MemorySource>();
        // The pointer is taken before ownership moves to Assets. It is good for as long as that
        // source stays installed, which is until TearDown.
        files_ = source.get();
        engine::Assets::SetSource(std::move(source));
        // Keeps frames from ticking the trees, so that each test decides when a tick happens.
        engine::behavior::BehaviorManager::SetUpdateManual(true);
        engine::LayerMask::SetLayerName(8, "Ground");
        engine::LayerMask::SetLayerName(9, "Wall");
        journal.clear();
    }
    void TearDown() override {
        // Puts the global settings back to their defaults, so that tests outside this fixture in
        // the same process do not inherit them.
        engine::behavior::BehaviorManager::SetUpdateManual(false);
        engine::LayerMask::ResetNames();
        engine::Assets::SetSource(nullptr);
        engine::Assets::ClearCache();
        engine::Runtime::Reset();
    }

    static std::string PathOf(const std::string& name) {
        return "Assets/ABData/BehaviorTree/" + name + ".asset";
    }

    std::shared_ptr<engine::behavior::BehaviorTreeAsset> LoadTree(const std::string& name,
                                                                  const std::string& json) {
        // Loading a name again after changing its text can give the cached asset, so a test that
        // reuses a name empties the cache in between.
        files_->assets[PathOf(name)] = json;
        return engine::Assets::Load<engine::behavior::BehaviorTreeAsset>(PathOf(name));
    }

    // A tree component running the asset, not started when enabled unless asked.
    engine::behavior::BehaviorTree* MakeTree(const std::string& json, bool startWhenEnabled = true) {
        auto* object = engine::GameObject::Create("Fighter");
        auto* tree = object->AddComponent<engine::behavior::BehaviorTree>();
        // Has to be set before the asset is given, because SetExternalBehavior wakes and starts a
        // tree whose flag is on.
        tree->startWhenEnabled = startWhenEnabled;
        // The counter gives each tree its own path, "Tree1", "Tree2" and so on, so a second tree
        // in one test is not answered with the first one's asset.
        tree->SetExternalBehavior(LoadTree("Tree" + std::to_string(++made_), json));
        return tree;
    }

    // The root's answer in the tree's last tick.
    static engine::behavior::TaskStatus RootAnswer(const engine::behavior::BehaviorTree& tree) {
        const auto& entries = tree.lastTick().entries();
        // The trace lists a parent before its children, so the front entry is the root. Inactive
        // stands for a tree that has not run.
        return entries.empty() ? engine::behavior::TaskStatus::Inactive : entries.front().status;
    }

    // A leaf node of the scripted action.
    static std::string Leaf(const std::string& label, const std::string& answers) {
        // The texts are pasted in without escaping, so a label or answer holding a quote or
        // backslash would break the JSON.
        return R"({"type": "ScriptedAction", "fields": {"label": ")" + label + R"(", "answers": ")" +
               answers + R"("}})";
    }
    static std::string Parent(const std::string& type, const std::vector<std::string>& children,
                              const std::string& fields = "{}") {
        std::string list;
        for (const auto& child : children) {
            // The comma goes in front of every child but the first, and no children at all give an
            // empty list.
            list += (list.empty() ? "" : ", ") + child;
        }
        return R"({"type": ")" + type + R"(", "fields": )" + fields + R"(, "children": [)" + list + "]}";
    }
    static std::string Tree(const std::string& root, const std::string& variables = "{}") {
        return R"({"variables": )" + variables + R"(, "root": )" + root + "}";
    }

private:
    engine::MemorySource* files_ = nullptr;
    int made_ = 0;
};

} // namespace behavior_test
