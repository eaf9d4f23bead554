#pragma once

#include <chrono>
#include <string>

namespace engine {

// A moment as UTC text with milliseconds, "2026-12-18T19:25:19.123Z"; the parts below a millisecond
// are dropped, not rounded, so the text never runs ahead of the moment.
std::string FormatIsoTime(std::chrono::system_clock::time_point moment);
// The device clock's current moment in that form.
std::string IsoTimeNow();

} // namespace engine
