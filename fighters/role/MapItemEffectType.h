#pragma once

namespace Zor {

// The kind of buff a map item gives; a character holds at most one buff of each kind.
enum class MapItemEffectType { Null = 0, addSpeed = 1, addAtk = 2, addEnergy = 3, transformAnimal = 4 };

} // namespace Zor
