#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Zor {

// One costume slot's worn piece: the bone it hangs on and the instance shown there.
class RoleDressItem {
public:
    // Clears the id and destroys the worn instance, if any.
    void TakeOff();

    // The worn costume's id; empty when nothing is worn.
    std::string itemId;
    // The bone the piece hangs on.
    engine::Ref<engine::Transform> parent;
    // The worn instance.
    engine::Ref<engine::GameObject> gameObject;
};

} // namespace Zor
