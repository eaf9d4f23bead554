#pragma once

namespace Zor {

// Which of a character's trails is showing: the gold one while it drops in, the walking one after.
enum class ETrailState { None = 0, Gold = 1, Move = 2 };

} // namespace Zor
