#pragma once

namespace Zor {

// The advertisement back-end the build is made for.
enum class EAdsConfig {
    None = 0,
    ByteDance = 1,
    Anything = 2,
    AdTiming = 3,
    Dorvik = 4,
};

} // namespace Zor
