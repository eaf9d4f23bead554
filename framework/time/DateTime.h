#pragma once

#include <cstdint>
#include <functional>

namespace Framework {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A moment as a count of 100-nanosecond ticks since 0001-01-01 00:00:00 of its kind's clock, the
// form in which the player's records store times.
class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 719'162 * TicksPerDay;

    constexpr DateTime() = default;
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    // Nothing checks the fields: a month of 13 rolls into the next year.
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                              DateTimeKind kind);
    // The device clock's UTC time.
    static DateTime UtcNow();
    // The device clock as ticks of UTC time; tests swap it (an empty function restores the system clock).
    using DeviceClock = std::function<int64_t()>;
    static void SetDeviceClock(DeviceClock clock);

    // Bits 0-61 the ticks, bits 62-63 the kind.
    static DateTime FromBinary(int64_t binary);
    int64_t ToBinary() const;

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    DateTime AddTicks(int64_t ticks) const { return {ticks_ + ticks, kind_}; }
    // Rounded to the nearest millisecond.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(int64_t milliseconds) const {
        return AddTicks(milliseconds * TicksPerMillisecond);
    }
    // The same moment on the device's local clock; a local time stays as it is.
    DateTime ToLocalTime() const;

    // The difference of the tick counts, whatever their kinds, in seconds.
    double SecondsSince(const DateTime& earlier) const;

    bool operator==(const DateTime&) const = default;

private:
    // Ticks of the device's UTC offset at the given UTC moment.
    static int64_t LocalOffsetTicks(int64_t utcTicks);

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace Framework
