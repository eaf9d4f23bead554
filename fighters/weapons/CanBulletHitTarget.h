#pragma once

namespace Zor {

// The kinds of thing a bullet reacts to, the values of its table row's targetsList.
enum class CanBulletHitTarget {
    Null = 0,
    Role = 1,
    Ground = 2,
    Wall = 3,
    Ball = 4,
};

} // namespace Zor
