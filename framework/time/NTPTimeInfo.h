#pragma once

#include "framework/time/DateTime.h"

#include <cstdint>

namespace Framework {

// The last server time and the moment it was received.
struct NTPTimeInfo {
    // Seconds since the app started, taken when the server time was stored.
    double StartupOffset = 0;
    // The server's time, UTC.
    DateTime SvrDateTime;
    // The server's time in seconds since 1970-01-01 00:00; 0 while there is no network time.
    int64_t SvrTimeStamp = 0;
};

} // namespace Framework
