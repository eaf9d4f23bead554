/*
 * Looks up a tree variable by a linear scan; the first match wins and stays owned by the tree.
 */
#include "engine/behavior/TreeInstance.h"

namespace engine::behavior {

SharedVariable* TreeInstance::FindVariable(std::string_view name) const {
    for (const auto& variable : variables_) {
        if (variable->name == name) {
            return variable.get();
        }
    }
    return nullptr;
}

} // namespace engine::behavior
