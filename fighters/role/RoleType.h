#pragma once

namespace Zor {

// The kind of a character.
enum class RoleType { Null = 0, MainPlayer = 1, LitAnimal = 2, WildAnimal = 3 };

} // namespace Zor
