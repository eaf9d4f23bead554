#pragma once

namespace engine::behavior {

// How trees are ticked: each frame by their components, or only by hand (`BehaviorTree::Tick`) when
// the game drives its trees from its own timers.
class BehaviorManager {
public:
    static bool updateManual() { return updateManual_; }
    static void SetUpdateManual(bool manual) { updateManual_ = manual; }

private:
    static inline bool updateManual_ = false;
};

} // namespace engine::behavior
