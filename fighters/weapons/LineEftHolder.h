#pragma once

#include "engine/scene/Behaviour.h"

namespace Zor {

// Marks the aim-line effect object, which the weapon lengthens or shortens with the line.
class LineEftHolder : public engine::Behaviour {};

} // namespace Zor
