#pragma once

namespace Zor {

// The state of a weapon's challenge match.
enum class EMatchState { WaitFinish = 0, WaitAward = 1, Done = 2, NotReady = 3 };

} // namespace Zor
