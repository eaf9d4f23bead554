#pragma once

#include "engine/core/Ref.h"

#include <cstdint>

namespace Zor {

class Role;

// A character a hazard has pushed, until the hazard may push it again.
struct PushData {
    // The countdown that ends the entry; -1 when none runs.
    int32_t cdIdx = -1;
    engine::Ref<Role> role;
};

} // namespace Zor
