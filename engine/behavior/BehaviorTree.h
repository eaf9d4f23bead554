#pragma once

#include "engine/behavior/BehaviorTreeAsset.h"
#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TickTrace.h"
#include "engine/behavior/TreeInstance.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::behavior {

// Runs a behaviour tree on its object. The tree comes from an asset set at run time; each component
// builds its own tasks and variables from it. A running tree ticks each frame unless the manager is on
// manual update, and starts over from its root after the root has answered.
class BehaviorTree : public Behaviour {
public:
    void Fields(FieldVisitor& visit) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Sets the tree (null clears it). A running tree starts over on the new one.
    void SetExternalBehavior(std::shared_ptr<const BehaviorTreeAsset> asset);
    const std::shared_ptr<const BehaviorTreeAsset>& externalBehavior() const { return asset_; }

    // Starts the tree (waking its tasks the first time); a no-op while it runs or without a tree.
    void EnableBehavior();
    // Stops the tree, ending its running tasks; the next start begins at the root.
    void DisableBehavior();
    bool isRunning() const { return running_; }

    // One step of the tree from its root, or from the task left running.
    void Tick();

    // The tree's variable of that name; null, with a warning, when it has none.
    SharedVariable* GetVariable(std::string_view name) const;
    template <class V> V* GetVariable(std::string_view name) const {
        return dynamic_cast<V*>(GetVariable(name));
    }
    // Sets a variable's value; an object pointer fits an object variable. False, with an error line,
    // when there is no such variable or it holds another type.
    template <class T> bool SetVariableValue(std::string_view name, const T& value);

    // Writes the last tick (each task that ran, indented under its parent, with its answer) to the log.
    void DumpLastTick() const;
    const TickTrace& lastTick() const { return trace_; }

    // Starts the tree when the component is enabled (and when a tree is set while it is enabled).
    bool startWhenEnabled = true;

private:
    void Restart();
    bool WrongType(std::string_view name, const SharedVariable& variable) const;

    std::shared_ptr<const BehaviorTreeAsset> asset_;
    std::unique_ptr<TreeInstance> tree_;
    // The tree a task replaced during the tick now running, kept until that tick ends.
    std::unique_ptr<TreeInstance> retired_;
    bool ticking_ = false;
    // Whether the tasks of this instance have been woken.
    bool awake_ = false;
    bool running_ = false;
    TickTrace trace_;
};

template <class T> bool BehaviorTree::SetVariableValue(std::string_view name, const T& value) {
    SharedVariable* variable = GetVariable(name);
    if (!variable) {
        return false;
    }
    if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, Object*>) {
        using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (auto* typed = dynamic_cast<SharedValue<Ref<Target>>*>(variable)) {
            typed->Value = value;
            return true;
        }
        if (auto* object = dynamic_cast<SharedObject*>(variable)) {
            object->Value = static_cast<Object*>(value);
            return true;
        }
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if (auto* text = dynamic_cast<SharedValue<std::string>*>(variable)) {
            text->Value = std::string(std::string_view(value));
            return true;
        }
    } else if (auto* typed = dynamic_cast<SharedValue<T>*>(variable)) {
        typed->Value = value;
        return true;
    }
    return WrongType(name, *variable);
}

} // namespace engine::behavior
