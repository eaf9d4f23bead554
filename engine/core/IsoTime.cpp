/*
 * Splits a moment into whole seconds, which gmtime_r breaks into UTC calendar fields, and a
 * millisecond remainder printed after them.
 */
#include "engine/core/IsoTime.h"

#include <cstdio>
#include <ctime>

namespace engine {

std::string FormatIsoTime(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // floor rounds towards the past even before 1970, so the remainder stays within 0 to 999: 1 ms
    // before the epoch gives second -1 and 999 ms.
    const auto millis = floor<milliseconds>(moment);
    const auto seconds = floor<std::chrono::seconds>(millis);
    const std::time_t whole = system_clock::to_time_t(time_point_cast<system_clock::duration>(seconds));
    std::tm parts{};
    ::gmtime_r(&whole, &parts);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>((millis - seconds).count()));
    return text;
}

std::string IsoTimeNow() {
    return FormatIsoTime(std::chrono::system_clock::now());
}

} // namespace engine
