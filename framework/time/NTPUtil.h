#pragma once

#include "framework/time/DateTime.h"

#include <cstdint>

namespace Framework {

// Unix timestamps of date-times.
class NTPUtil {
public:
    // 1970-01-01 00:00:00 UTC.
    static constexpr DateTime S_UTC_StartDateTime{DateTime::UnixEpochTicks, DateTimeKind::Utc};

    // Seconds from 1970-01-01 00:00 to the time, whatever its kind, rounded half to even.
    static int64_t CaculateTimeStampSec(const DateTime& time);
    static DateTime TimeStampSecToDateTime(int64_t seconds);
};

} // namespace Framework
