#pragma once

namespace Zor {

// A record of the debugging kit with nothing in it yet.
struct PlayerItem {};

} // namespace Zor
