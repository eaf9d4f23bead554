#pragma once

namespace Zor {

// What the rescue hand does to a stuck character: push it, or lift it.
enum class GodHandType { Null = 0, addFroce = 1, moveUp = 2 };

} // namespace Zor
