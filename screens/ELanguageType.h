#pragma once

namespace Zor {

// The language the game runs in; it does not change during a run.
enum class ELanguageType { Ch = 0, En = 1 };

} // namespace Zor
