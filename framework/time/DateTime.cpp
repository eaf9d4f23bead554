/*
 * Converts between tick counts, calendar fields and a packed 64-bit form, and reads the current
 * time. Calendar getters split the ticks into whole days, which go through the chrono calendar,
 * and the rest of the day, which is plain division. The current time comes from one shared clock
 * state, guarded by a mutex, which holds either a replacement clock or nothing, meaning the system
 * clock.
 */
#include "framework/time/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace Framework {

namespace {

constexpr int64_t kTicksMask = (int64_t{1} << 62) - 1;

struct ClockState {
    std::mutex mutex;
    DateTime::DeviceClock clock;
};

// The state is built on first call, so it is ready even for callers that run during static
// initialisation.
ClockState& Clock() {
    static ClockState state;
    return state;
}

// One microsecond is 10 ticks, so the result moves in steps of 10 at the finest.
int64_t SystemUtcTicks() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks +
           std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count() * 10;
}

// Both divisions give whole days since year 1, and their difference is days since 1970. A day and
// a half after the epoch gives 719,163 - 719,162 = 1, so 1970-01-02.
std::chrono::year_month_day CivilDate(int64_t ticks) {
    int64_t days = ticks / DateTime::TicksPerDay - DateTime::UnixEpochTicks / DateTime::TicksPerDay;
    return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(days)));
}

int64_t TicksOfDay(int64_t ticks) {
    return ticks % DateTime::TicksPerDay;
}

} // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind) {
    using namespace std::chrono;
    // Months are added to 1 January, a day every month has, so the date stays valid. Days are then
    // added as a plain count: day 32 of January becomes 1 February.
    sys_days date = year_month_day(std::chrono::year(year) / 1 / 1) + months(month - 1);
    int64_t days = date.time_since_epoch().count() + (day - 1) + UnixEpochTicks / TicksPerDay;
    int64_t ticks = days * TicksPerDay + ((int64_t{hour} * 60 + minute) * 60 + second) * TicksPerSecond +
                    int64_t{millisecond} * TicksPerMillisecond;
    return {ticks, kind};
}

DateTime DateTime::UtcNow() {
    ClockState& state = Clock();
    std::lock_guard lock(state.mutex);
    // The replacement clock runs with the mutex held, so it must not call UtcNow or SetDeviceClock
    // itself.
    return {state.clock ? state.clock() : SystemUtcTicks(), DateTimeKind::Utc};
}

void DateTime::SetDeviceClock(DeviceClock clock) {
    ClockState& state = Clock();
    std::lock_guard lock(state.mutex);
    state.clock = std::move(clock);
}

DateTime DateTime::FromBinary(int64_t binary) {
    return {binary & kTicksMask, static_cast<DateTimeKind>((static_cast<uint64_t>(binary) >> 62) & 3)};
}

int64_t DateTime::ToBinary() const {
    // Packed by unsigned shift, since Local (2) sets the top bit and makes the stored number
    // negative. Packed values of different kinds therefore do not sort by time.
    return static_cast<int64_t>((static_cast<uint64_t>(kind_) << 62) |
                                static_cast<uint64_t>(ticks_ & kTicksMask));
}

int DateTime::Year() const {
    return static_cast<int>(CivilDate(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(TicksOfDay(ticks_) / (3600 * TicksPerSecond));
}
int DateTime::Minute() const {
    // At 01:02:03 the day has 62 whole minutes behind it, and 62 % 60 gives 2.
    return static_cast<int>(TicksOfDay(ticks_) / (60 * TicksPerSecond) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TicksOfDay(ticks_) / TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(TicksOfDay(ticks_) / TicksPerMillisecond % 1000);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // 1.2346 seconds becomes 1235 ms, which is 12,350,000 ticks.
    return AddTicks(static_cast<int64_t>(std::llround(seconds * 1000.0)) * TicksPerMillisecond);
}

// The offset is looked up for the given moment, so daylight saving follows that date and not
// today's.
int64_t DateTime::LocalOffsetTicks(int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>((utcTicks - UnixEpochTicks) / TicksPerSecond);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) {
        return *this;
    }
    // An Unspecified time is treated as UTC here.
    return {ticks_ + LocalOffsetTicks(ticks_), DateTimeKind::Local};
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(TicksPerSecond);
}

} // namespace Framework
