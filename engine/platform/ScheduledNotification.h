#pragma once

#include <string>

namespace engine {

// A local notification waiting for its fire time, which is a date and time of the device's local
// clock, so the reminder keeps its hour when the device changes time zone.
struct ScheduledNotification {
    std::string title;
    std::string text;
    // The id of the channel it is posted on.
    std::string channelId;
    int year = 1;
    // 1 to 12.
    int month = 1;
    // 1 to 31.
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

} // namespace engine
