#pragma once

#include "engine/scene/Behaviour.h"

namespace Zor {

// A marker scenes attach to a character's collision parts; it has no behaviour of its own.
class RoleCollisionHandler : public engine::Behaviour {};

} // namespace Zor
