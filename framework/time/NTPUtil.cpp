/*
 * Converts date-times to whole seconds since 1970 and back; the way back gives a UTC time without
 * fractions.
 */
#include "framework/time/NTPUtil.h"

#include <cmath>

namespace Framework {

int64_t NTPUtil::CaculateTimeStampSec(const DateTime& time) {
    return static_cast<int64_t>(std::nearbyint(time.SecondsSince(S_UTC_StartDateTime)));
}

DateTime NTPUtil::TimeStampSecToDateTime(int64_t seconds) {
    return S_UTC_StartDateTime.AddTicks(seconds * DateTime::TicksPerSecond);
}

} // namespace Framework
