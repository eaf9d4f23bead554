#include "ai/tasks/SharedRole.h"

#include "fighters/role/Role.h"

#include "engine/behavior/SharedVariableRegistry.h"
#include "engine/scene/GameObject.h"

namespace Zor {

namespace {

const engine::behavior::SharedVariableRegistry::Registrar<SharedRole> registerRole{"SharedRole"};

} // namespace

bool SharedRole::ReadValue(const nlohmann::json& json, std::string& error) {
    // A live character cannot be stored in an asset; the game sets it at run time.
    if (json.is_null()) {
        return true;
    }
    error = "expected null (a character is set at run time)";
    return false;
}

std::string SharedRole::ToString() const {
    return Value && Value->gameObject() ? Value->gameObject()->name : "null";
}

} // namespace Zor
