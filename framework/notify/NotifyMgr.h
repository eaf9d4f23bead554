#pragma once

#include <string>

namespace Framework {

class DateTime;

// The game's one daily reminder, through the platform's local-notification service.
class NotifyMgr {
public:
    // Registers the app's notification channel.
    static void Init();
    // Cancels every pending notification of the app, then every shown one.
    static void RemoveAllNotification();
    // Schedules the message for hour:min:00 of today's local date, even when that time has passed.
    static void NotificationCalendarMessage(const std::string& message, int hour, int min);
    // Schedules the message for the local date-time newDate; messageId is not kept.
    static void NotificationMessage(const std::string& messageId, const std::string& message,
                                    const DateTime& newDate);
    // Notifications are not cancelled one by one: nothing to do.
    static void CancelNotification(const std::string& messageId);
};

} // namespace Framework
