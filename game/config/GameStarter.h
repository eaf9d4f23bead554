#pragma once

#include "engine/scene/Component.h"

namespace Zor {

// A marker component of the debugging kit; it carries nothing and does nothing.
class GameStarter : public engine::Component {};

} // namespace Zor
