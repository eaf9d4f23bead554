#pragma once

#include "framework/time/DateTime.h"

#include <cstdint>
#include <string>

namespace Framework {

// The current UTC time from the device or the network, the binary form the player's records store
// times in, differences of times, and counts of seconds as clock text for the timers on screen.
class TimeMgr {
public:
    // Seconds in a day.
    static constexpr int DAY_SEC = 86400;

    // With useNetworkTime the network time (the device's until a synchronisation has succeeded),
    // otherwise the device's.
    static DateTime GetCurrentTimeUTC(bool useNetworkTime);
    static int64_t GetUTCCurrentTimeBinary(bool useNetworkTime);
    static DateTime GetCurrentTime(int64_t binary);
    static int64_t AddSec(int64_t time, int64_t sec);

    // From the first time to the second (negative when the second is earlier).
    static double GetDtSecond(int64_t binaryTime1, int64_t binaryTime2);
    static double GetDtHour(int64_t binaryTime1, int64_t binaryTime2);
    static double GetDtMin(int64_t binaryTime1, int64_t binaryTime2);
    static double GetDtSecond(int64_t binaryTime1, const DateTime& time);
    static double GetDtHour(int64_t binaryTime1, const DateTime& time);
    static double GetDtMin(int64_t binaryTime1, const DateTime& time);

    // "hh:mm:ss"; "00:00:00" for 0 or less; hours of 100 and more take more digits.
    static std::string FormatTime(int sec);
    // "mm:ss" below an hour, "hh:mm:ss" below a day, "" from a day on; "00:00" for 0 or less.
    static std::string FormatTimeInMin(int sec);
    // Seconds left to the next midnight of the time's own clock.
    static int GetToNextDaySeconds(int64_t binary);
};

} // namespace Framework
