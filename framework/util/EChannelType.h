#pragma once

namespace Framework {

// The store or publisher the build is made for.
enum class EChannelType { None = 0, TapTap = 1, Dorvik = 2 };

} // namespace Framework
