#pragma once

namespace Zor {

// The physics-animation channels of a ragdoll: state animations and weapon attacks play side by side.
enum class APRAnimType {
    Null = 0,
    Normal = 1,
    Atk = 2,
};

} // namespace Zor
