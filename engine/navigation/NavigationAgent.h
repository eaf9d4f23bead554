#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// What game code needs of a navigation agent without depending on the navigation layer: finding it on
// an object and switching it on or off. The navigation layer's agent derives from it.
class NavigationAgent : public Behaviour {};

} // namespace engine
