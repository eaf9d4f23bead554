#include "ai/tasks/SharedRoleList.h"

#include "fighters/role/Role.h"

#include "engine/behavior/SharedVariableRegistry.h"

namespace Zor {

namespace {

const engine::behavior::SharedVariableRegistry::Registrar<SharedRoleList> registerRoleList{"SharedRoleList"};

} // namespace

bool SharedRoleList::ReadValue(const nlohmann::json& json, std::string& error) {
    (void)json;
    (void)error;
    return true;
}

std::string SharedRoleList::ToString() const {
    return "null";
}

} // namespace Zor
