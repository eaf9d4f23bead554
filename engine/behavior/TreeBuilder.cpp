/*
 * Turns a tree's JSON document into a TreeInstance, or logs the first fault and returns null.
 * Build reads the variables first and then walks the nodes from the root, since a field that names
 * a variable is looked up among those already read. For each node a task is created by type name,
 * prepared, reset and given its fields by FieldReader before its children are read. The instance
 * owns the tasks, the variables and the values private to single fields, while parents and fields
 * point to them without owning.
 */
#include "engine/behavior/TreeBuilder.h"

#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/SharedVariableRegistry.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/TaskRegistry.h"
#include "engine/behavior/tasks/ParentTask.h"
#include "engine/core/Log.h"

#include <set>

namespace engine::behavior {

namespace {

// Deeper trees than this are refused rather than walked by recursion.
constexpr int kMaxDepth = 100;

// Where the first fault of a build lies.
struct BuildError {
    // A label such as "Sequence at root/0", or "variables" or "(document)" for faults outside the
    // nodes.
    std::string node;
    std::string field;
    std::string message;
};

// Reads one task's fields from its "fields" object; remembers the first fault.
class FieldReader final : public TaskFieldVisitor {
public:
    // A null fields pointer means the node has no "fields" object; each shared field then gets a
    // value of its own.
    FieldReader(const nlohmann::json* fields, const TreeInstance& tree,
                std::vector<std::unique_ptr<SharedVariable>>& ownValues)
        : fields_(fields), tree_(tree), ownValues_(ownValues) {}

    // Plain members go through the shared types' readers, so both kinds of field accept the same
    // JSON.
    void operator()(const char* name, float& value) override { ReadPlain<SharedFloat>(name, value); }
    void operator()(const char* name, int& value) override { ReadPlain<SharedInt>(name, value); }
    void operator()(const char* name, bool& value) override { ReadPlain<SharedBool>(name, value); }
    void operator()(const char* name, std::string& value) override { ReadPlain<SharedString>(name, value); }
    void operator()(const char* name, glm::vec3& value) override { ReadPlain<SharedVector3>(name, value); }

    // The first field the asset sets that the task does not declare, or "".
    std::string UnknownField() const {
        if (fields_) {
            for (const auto& [key, value] : fields_->items()) {
                if (!seen_.contains(key)) {
                    return key;
                }
            }
        }
        return "";
    }

    bool failed = false;
    std::string field;
    std::string message;

protected:
    void VisitEnum(const char* name, int& value, const EnumNames& names) override {
        const nlohmann::json* json = Find(name);
        if (!json) {
            return;
        }
        std::string known;
        for (const auto& [text, number] : names) {
            // Names match exactly, case included; known collects the names passed over, so it
            // lists them all once none has matched.
            if (json->is_string() && json->get<std::string>() == text) {
                value = number;
                return;
            }
            known += (known.empty() ? "" : ", ") + std::string(text);
        }
        Fail(name, "expected one of " + known);
    }

    bool AssetSets(const char* name) const override { return fields_ && fields_->contains(name); }
    void VisitShared(const char* name, SharedVariable*& variable, const SharedType& type) override {
        const nlohmann::json* json = Find(name);
        // An object always means a binding to a tree variable, so a type whose ReadValue takes an
        // object cannot have such a value written directly in a field.
        if (json && json->is_object()) {
            BindNamed(name, *json, variable, type);
            return;
        }
        auto own = type.make();
        std::string error;
        if (json && !own->ReadValue(*json, error)) {
            return Fail(name, error);
        }
        // The field keeps a raw pointer; the list owns the value through unique_ptr, so growing
        // the list does not move it.
        variable = own.get();
        ownValues_.push_back(std::move(own));
    }

private:
    template <class Shared, class T> void ReadPlain(const char* name, T& value) {
        const nlohmann::json* json = Find(name);
        Shared reader;
        std::string error;
        // A key the asset leaves out keeps the value the task already holds.
        if (!json) {
            return;
        }
        if (!reader.ReadValue(*json, error)) {
            return Fail(name, error);
        }
        value = reader.Value;
    }

    void BindNamed(const char* name, const nlohmann::json& json, SharedVariable*& variable,
                   const SharedType& type) {
        auto shared = json.find("shared");
        // Exactly one key is allowed, so an extra key beside "shared" is an error and not silently
        // dropped.
        if (json.size() != 1 || shared == json.end() || !shared->is_string()) {
            return Fail(name, "expected {\"shared\": \"<variable name>\"} or a value");
        }
        SharedVariable* found = tree_.FindVariable(shared->get<std::string>());
        if (!found) {
            return Fail(name, "unknown variable '" + shared->get<std::string>() + "'");
        }
        // This check is what makes the static_cast in TaskFieldVisitor valid.
        if (!type.accepts(*found)) {
            return Fail(name, "variable '" + found->name + "' is a " + std::string(found->TypeName()) +
                                  ", the field takes a " + std::string(type.name));
        }
        variable = found;
    }

    const nlohmann::json* Find(const char* name) {
        // Recorded before any return, so a field counts as declared even when nothing is read for
        // it.
        seen_.insert(name);
        // After a fault the remaining fields read as unset, because the task's Fields call cannot
        // be stopped halfway.
        if (failed || !fields_) {
            return nullptr;
        }
        auto found = fields_->find(name);
        return found == fields_->end() ? nullptr : &*found;
    }

    void Fail(const char* name, std::string text) {
        if (!failed) {
            failed = true;
            field = name;
            message = std::move(text);
        }
    }

    const nlohmann::json* fields_;
    const TreeInstance& tree_;
    std::vector<std::unique_ptr<SharedVariable>>& ownValues_;
    std::set<std::string, std::less<>> seen_;
};

} // namespace

// Builds into one instance; the first fault stops the build.
class TreeBuildRun {
public:
    TreeBuildRun(TreeInstance& tree, BehaviorTree* owner) : tree_(tree), owner_(owner) {}

    bool ReadVariables(const nlohmann::json& document) {
        auto variables = document.find("variables");
        if (variables == document.end()) {
            return true;
        }
        if (!variables->is_object()) {
            return Fail("variables", "", "expected an object of variables by name");
        }
        // nlohmann::json keeps object keys sorted, so variables are read, and the first fault
        // found, in name order and not in file order.
        for (const auto& [name, entry] : variables->items()) {
            if (!ReadVariable(name, entry)) {
                return false;
            }
        }
        return true;
    }

    bool ReadNode(const nlohmann::json& node, const std::string& where, int depth, ParentTask* parent);

    BuildError error;

private:
    bool ReadVariable(const std::string& name, const nlohmann::json& entry) {
        const std::string node = "variables";
        if (!entry.is_object()) {
            return Fail(node, name, "expected {\"type\": ..., \"value\": ...}");
        }
        for (const auto& [key, value] : entry.items()) {
            if (key != "type" && key != "value") {
                return Fail(node, name, "unknown key '" + key + "'");
            }
        }
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            return Fail(node, name, "expected a type name");
        }
        auto variable = SharedVariableRegistry::Create(type->get<std::string>());
        if (!variable) {
            return Fail(node, name, "unknown variable type '" + type->get<std::string>() + "'");
        }
        std::string message;
        auto value = entry.find("value");
        // Without "value" the variable starts at its type's default, such as 0 for SharedFloat.
        if (value != entry.end() && !variable->ReadValue(*value, message)) {
            return Fail(node, name, message);
        }
        variable->name = name;
        tree_.variables_.push_back(std::move(variable));
        return true;
    }

    bool Fail(std::string node, std::string field, std::string message) {
        error = {std::move(node), std::move(field), std::move(message)};
        return false;
    }

    TreeInstance& tree_;
    BehaviorTree* owner_;
};

// Builds the node and then its children depth first, so tasks_ holds a parent before its
// descendants. The path in where is made of child indexes: root/0/1 is the second child of the
// root's first child. The root has a null parent. On false the tree is left half built, and Build
// discards it.
bool TreeBuildRun::ReadNode(const nlohmann::json& node, const std::string& where, int depth,
                            ParentTask* parent) {
    // Depth counts from 0 at the root, so a node at depth 101 is the first refused.
    if (depth > kMaxDepth) {
        return Fail(where, "", "the tree nests deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    if (!node.is_object()) {
        return Fail(where, "", "expected a node object");
    }
    auto type = node.find("type");
    if (type == node.end() || !type->is_string()) {
        return Fail(where, "type", "expected a task type name");
    }
    std::string label = type->get<std::string>() + " at " + where;
    for (const auto& [key, value] : node.items()) {
        if (key != "type" && key != "name" && key != "fields" && key != "children") {
            return Fail(label, key, "unknown key");
        }
    }
    auto task = TaskRegistry::Create(type->get<std::string>());
    if (!task) {
        return Fail(label, "type", "unknown task type");
    }
    auto name = node.find("name");
    if (name != node.end() && !name->is_string()) {
        return Fail(label, "name", "expected a string");
    }
    auto fields = node.find("fields");
    if (fields != node.end() && !fields->is_object()) {
        return Fail(label, "fields", "expected an object of field values");
    }
    // Owner and names are set first so that OnReset and Fields can use them. OnReset runs before
    // Fields so that the asset's values replace whatever it sets, and not the other way round.
    TreeBuilder::Prepare(*task, owner_, type->get<std::string>(),
                         name != node.end() ? name->get<std::string>() : type->get<std::string>());
    task->OnReset();
    FieldReader reader(fields != node.end() ? &*fields : nullptr, tree_, tree_.ownValues_);
    task->Fields(reader);
    if (reader.failed) {
        return Fail(label, reader.field, reader.message);
    }
    // A misspelt key is refused here; otherwise the field meant would silently keep its default.
    if (std::string unknown = reader.UnknownField(); !unknown.empty()) {
        return Fail(label, unknown, "unknown field");
    }
    // Both pointers are taken before the move below empties task; they stay valid because the
    // instance owns the object from then on.
    auto* asParent = dynamic_cast<ParentTask*>(task.get());
    BehaviorTask* placed = task.get();
    tree_.tasks_.push_back(std::move(task));
    if (parent) {
        TreeBuilder::AddChild(*parent, placed);
    }
    auto children = node.find("children");
    if (children == node.end()) {
        return true;
    }
    if (!children->is_array()) {
        return Fail(label, "children", "expected a list of nodes");
    }
    // An empty list passes on any task type. Since a filled one needs a parent task, asParent is
    // never null inside the loop below.
    if (!asParent && !children->empty()) {
        return Fail(label, "children", "this task type takes no children");
    }
    if (asParent && children->size() > asParent->MaxChildren()) {
        return Fail(label, "children",
                    "this task type takes at most " + std::to_string(asParent->MaxChildren()) + " child");
    }
    for (size_t i = 0; i < children->size(); ++i) {
        if (!ReadNode((*children)[i], where + "/" + std::to_string(i), depth + 1, asParent)) {
            return false;
        }
    }
    return true;
}

void TreeBuilder::Prepare(BehaviorTask& task, BehaviorTree* owner, std::string typeName,
                          std::string nodeName) {
    task.owner_ = owner;
    task.typeName_ = std::move(typeName);
    task.nodeName_ = std::move(nodeName);
}

void TreeBuilder::AddChild(ParentTask& parent, BehaviorTask* child) {
    parent.children_.push_back(child);
}

// The owner may be null, as when an asset is checked at decode. A fault frees the partial
// instance, so callers get a whole tree or null.
std::unique_ptr<TreeInstance> TreeBuilder::Build(const nlohmann::json& document, const std::string& assetName,
                                                 BehaviorTree* owner) {
    auto tree = std::make_unique<TreeInstance>();
    TreeBuildRun run(*tree, owner);
    bool built = false;
    try {
        if (!document.is_object()) {
            run.error = {"(document)", "", "expected an object with \"variables\" and \"root\""};
        } else if (auto root = document.find("root"); root == document.end()) {
            run.error = {"(document)", "root", "missing"};
        } else {
            built = run.ReadVariables(document) && run.ReadNode(*root, "root", 0, nullptr);
        }
    } catch (const nlohmann::json::exception& e) {
        // A JSON exception during the walk ends in the same error line as the other faults; other
        // exceptions pass through to the caller.
        run.error = {"(document)", "", e.what()};
    }
    if (!built) {
        Log::Error("Behaviour tree '" + assetName + "': node '" + run.error.node + "', field '" +
                   run.error.field + "': " + run.error.message + "; the tree will not run");
        return nullptr;
    }
    return tree;
}

} // namespace engine::behavior
