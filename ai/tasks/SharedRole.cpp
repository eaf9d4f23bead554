#include "ai/tasks/SharedRole.h"

#include "fighters/role/Role.h"

#include "engine/behavior/SharedVariableRegistry.h"

namespace Zor {

namespace {

const engine::behavior::SharedVariableRegistry::Registrar<SharedRole> registerRole{"SharedRole"};

} // namespace

bool SharedRole::ReadValue(const nlohmann::json& json, std::string& error) {
    (void)json;
    (void)error;
    return true;
}

std::string SharedRole::ToString() const {
    return "null";
}

} // namespace Zor
