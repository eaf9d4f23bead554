#pragma once

#include "engine/behavior/SharedVariable.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Zor {

class Role;

// A tree variable holding a list of characters, held weakly; the asset can only start it empty.
class SharedRoleList final : public engine::behavior::SharedValue<std::vector<engine::Ref<Role>>> {
public:
    std::string_view TypeName() const override { return "SharedRoleList"; }
    bool ReadValue(const nlohmann::json& json, std::string& error) override;
    // "null" when empty, else the characters' object names.
    std::string ToString() const override;
};

} // namespace Zor
