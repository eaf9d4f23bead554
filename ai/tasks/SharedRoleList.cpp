#include "ai/tasks/SharedRoleList.h"

#include "fighters/role/Role.h"

#include "engine/behavior/SharedVariableRegistry.h"
#include "engine/scene/GameObject.h"

namespace Zor {

namespace {

const engine::behavior::SharedVariableRegistry::Registrar<SharedRoleList> registerRoleList{"SharedRoleList"};

} // namespace

bool SharedRoleList::ReadValue(const nlohmann::json& json, std::string& error) {
    // Live characters cannot be stored in an asset; the game fills the list at run time.
    if (json.is_null() || (json.is_array() && json.empty())) {
        return true;
    }
    error = "expected null or an empty list (characters are set at run time)";
    return false;
}

std::string SharedRoleList::ToString() const {
    if (Value.empty()) {
        return "null";
    }
    std::string text = "[";
    for (size_t i = 0; i < Value.size(); ++i) {
        const Role* role = Value[i].get();
        text +=
            (i ? ", " : "") + (role && role->gameObject() ? role->gameObject()->name : std::string("null"));
    }
    return text + "]";
}

} // namespace Zor
