/*
 * Runs a behaviour tree built from an asset as a component, from enabling through ticks to restart
 * or stop. SetExternalBehavior instantiates the tasks, EnableBehavior wakes them and marks the
 * tree running, and each Tick runs the root once. Tasks may call back into this class during a
 * tick, so the flags for running and ticking decide what such a call may do, and a tree replaced
 * in mid-tick is kept until the tick returns.
 */
#include "engine/behavior/BehaviorTree.h"

#include "engine/behavior/BehaviorManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace engine::behavior {

ENGINE_REGISTER_COMPONENT(BehaviorTree)

namespace {

std::string OwnerName(const BehaviorTree& tree) {
    return tree.gameObject() ? tree.gameObject()->name : std::string("(no object)");
}

} // namespace

void BehaviorTree::Fields(FieldVisitor& visit) {
    visit("startWhenEnabled", startWhenEnabled);
}

void BehaviorTree::OnEnable() {
    if (startWhenEnabled) {
        EnableBehavior();
    }
}

void BehaviorTree::OnDisable() {
    DisableBehavior();
}

void BehaviorTree::Update() {
    if (!BehaviorManager::updateManual()) {
        Tick();
    }
}

void BehaviorTree::SetExternalBehavior(std::shared_ptr<const BehaviorTreeAsset> asset) {
    // Read first, since DisableBehavior clears the flag; it must also run while `tree_` still
    // holds the tasks it has to stop.
    bool wasRunning = running_;
    DisableBehavior();
    asset_ = std::move(asset);
    if (ticking_) {
        // A task of the old tree set the new one: the tick in progress still walks the old tasks.
        retired_ = std::move(tree_);
    } else {
        trace_.Clear();
    }
    tree_ = asset_ ? asset_->Instantiate(this) : nullptr;
    // The new tasks have not had their OnAwake yet.
    awake_ = false;
    if (tree_) {
        trace_.Reserve(tree_->tasks().size());
    }
    if (wasRunning || (startWhenEnabled && isActiveAndEnabled())) {
        EnableBehavior();
    }
}

void BehaviorTree::EnableBehavior() {
    // Without a root there is nothing to run, and the tree stays off. Enabling runs no step
    // itself; the first one comes with the next Tick.
    if (running_ || !tree_ || !tree_->root()) {
        return;
    }
    running_ = true;
    // Once per instantiated tree: disabling and enabling again does not repeat OnAwake.
    if (!awake_) {
        awake_ = true;
        for (const auto& task : tree_->tasks()) {
            task->OnAwake();
        }
    }
}

void BehaviorTree::DisableBehavior() {
    if (!running_) {
        return;
    }
    // Cleared before the tasks stop, so an OnEnd that disables the tree again returns at once.
    running_ = false;
    // Children end before their parents.
    const auto& tasks = tree_->tasks();
    for (auto task = tasks.rbegin(); task != tasks.rend(); ++task) {
        (*task)->Stop();
    }
}

void BehaviorTree::Tick() {
    // A task that starts thinking again (a changed tree) must not walk the tree inside its own tick: the
    // inner tick would free the tasks the outer one is still running.
    if (!running_ || ticking_) {
        return;
    }
    trace_.Clear();
    ticking_ = true;
    TaskStatus status = tree_->root()->Run(&trace_);
    ticking_ = false;
    // The status came from the replaced tree, so it must not restart the new one. Its tasks can be
    // freed now that Run has returned.
    if (retired_) {
        // The trace names the old tree's tasks.
        trace_.Clear();
        retired_.reset();
        return;
    }
    // A task may have disabled the tree during the tick, and then there is no restart. Otherwise
    // the tree stays running, and the next Tick starts the root afresh.
    if (status != TaskStatus::Running && running_) {
        Restart();
    }
}

void BehaviorTree::Restart() {
    for (const auto& task : tree_->tasks()) {
        task->OnBehaviorRestart();
    }
}

// Null, after a warning, when there is no tree or no such variable, so callers have to check.
SharedVariable* BehaviorTree::GetVariable(std::string_view name) const {
    SharedVariable* variable = tree_ ? tree_->FindVariable(name) : nullptr;
    if (!variable) {
        Log::Warning("Behaviour tree on '" + OwnerName(*this) + "' has no variable '" + std::string(name) +
                     "'");
    }
    return variable;
}

// Always false, so a caller can log the mismatch and fail in one return statement.
bool BehaviorTree::WrongType(std::string_view name, const SharedVariable& variable) const {
    Log::Error("Behaviour tree on '" + OwnerName(*this) + "': variable '" + std::string(name) + "' is a " +
               std::string(variable.TypeName()) + " and cannot take that value");
    return false;
}

void BehaviorTree::DumpLastTick() const {
    std::string text = "Behaviour tree on '" + OwnerName(*this) + "'" +
                       (asset_ ? " (" + asset_->path + ")" : std::string()) + ", last tick:";
    // The trace is cleared at each tick and when the tree is replaced, so there may be no lines to
    // add.
    for (const std::string& line : trace_.Lines()) {
        text += "\n  " + line;
    }
    Log::Info(text);
}

} // namespace engine::behavior
