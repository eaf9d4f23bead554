#pragma once

namespace Framework {

// Where a threaded SNTP exchange stands; the worker's hand-over to the main thread.
enum class NTPSynchronizerState : int { None = 0, Working = 1, NetNotReachable = 2, Succeed = 3, Failed = 4 };

} // namespace Framework
