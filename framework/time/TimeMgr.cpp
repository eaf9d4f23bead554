/*
 * Supplies the current UTC time, works on times in their packed binary form, and formats second
 * counts for display. Binary arguments are unpacked through GetCurrentTime, and the hour and
 * minute differences are all scaled from GetDtSecond. It holds no state of its own; network time
 * comes from the NTPMgr instance.
 */
#include "framework/time/TimeMgr.h"

#include "framework/time/NTPMgr.h"
#include "framework/util/StringHelper.h"

namespace Framework {

DateTime TimeMgr::GetCurrentTimeUTC(bool useNetworkTime) {
    // Without a manager, the device clock answers even when network time is asked for.
    if (useNetworkTime && NTPMgr::instance) {
        return NTPMgr::instance->GetCurNTPDateTime();
    }
    return DateTime::UtcNow();
}

int64_t TimeMgr::GetUTCCurrentTimeBinary(bool useNetworkTime) {
    return GetCurrentTimeUTC(useNetworkTime).ToBinary();
}

DateTime TimeMgr::GetCurrentTime(int64_t binary) {
    return DateTime::FromBinary(binary);
}

int64_t TimeMgr::AddSec(int64_t time, int64_t sec) {
    // Unpacking first keeps the kind bits out of the sum, so the result has the same kind as the
    // input.
    return GetCurrentTime(time).AddTicks(sec * DateTime::TicksPerSecond).ToBinary();
}

double TimeMgr::GetDtSecond(int64_t binaryTime1, int64_t binaryTime2) {
    return GetDtSecond(binaryTime1, GetCurrentTime(binaryTime2));
}

double TimeMgr::GetDtHour(int64_t binaryTime1, int64_t binaryTime2) {
    return GetDtSecond(binaryTime1, binaryTime2) / 3600;
}

double TimeMgr::GetDtMin(int64_t binaryTime1, int64_t binaryTime2) {
    return GetDtSecond(binaryTime1, binaryTime2) / 60;
}

double TimeMgr::GetDtSecond(int64_t binaryTime1, const DateTime& time) {
    return time.SecondsSince(GetCurrentTime(binaryTime1));
}

double TimeMgr::GetDtHour(int64_t binaryTime1, const DateTime& time) {
    return GetDtSecond(binaryTime1, time) / 3600;
}

double TimeMgr::GetDtMin(int64_t binaryTime1, const DateTime& time) {
    return GetDtSecond(binaryTime1, time) / 60;
}

std::string TimeMgr::FormatTime(int sec) {
    if (sec <= 0) {
        return "00:00:00";
    }
    // 3725 seconds gives 1, 125 / 60 = 2 and 5, shown as 01:02:05.
    return StringHelper::Format("{0:D2}:{1:D2}:{2:D2}", sec / 3600, sec % 3600 / 60, sec % 60);
}

std::string TimeMgr::FormatTimeInMin(int sec) {
    if (sec <= 0) {
        return "00:00";
    }
    if (sec < 3600) {
        return StringHelper::Format("{0:D2}:{1:D2}", sec / 60, sec % 60);
    }
    if (sec < DAY_SEC) {
        return FormatTime(sec);
    }
    return "";
}

int TimeMgr::GetToNextDaySeconds(int64_t binary) {
    DateTime time = GetCurrentTime(binary);
    // Exactly midnight gives the full 86,400, not 0, and 23:59:59 gives 1; milliseconds are
    // ignored.
    return DAY_SEC - time.Hour() * 3600 - time.Minute() * 60 - time.Second();
}

} // namespace Framework
