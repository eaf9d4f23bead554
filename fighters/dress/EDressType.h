#pragma once

namespace Zor {

// The costume slots; a costume row's `type` is one of these.
enum class EDressType { Skin = 0, Head = 1, Body = 2, Foot = 3, Neck = 4 };

} // namespace Zor
