#pragma once

namespace Zor {

// The AI kinds a character's static row names.
enum class RoleAIType { Null = 0, NormalFight = 1, BonusCoin = 2, LitAnimal = 3, WildAnimal = 4 };

} // namespace Zor
