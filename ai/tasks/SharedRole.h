#pragma once

#include "engine/behavior/SharedVariable.h"
#include "engine/core/Ref.h"

namespace Zor {

class Role;

// A tree variable holding a character, held weakly; the asset can only start it empty.
class SharedRole final : public engine::behavior::SharedValue<engine::Ref<Role>> {
public:
    std::string_view TypeName() const override { return "SharedRole"; }
    bool ReadValue(const nlohmann::json& json, std::string& error) override;
    // "null" when empty, else the name of the character's object.
    std::string ToString() const override;
};

} // namespace Zor
