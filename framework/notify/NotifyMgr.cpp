/*
 * Passes reminders to the platform's notification service under one channel, whose id is the
 * application identifier. Init belongs before any scheduling, since each notification names the
 * channel by that id. NotificationCalendarMessage only works out a date and hands it to
 * NotificationMessage, which fills in the request and schedules it.
 */
#include "framework/notify/NotifyMgr.h"

#include "framework/time/DateTime.h"

#include "engine/core/Application.h"
#include "engine/platform/Notifications.h"

namespace Framework {

void NotifyMgr::Init() {
    engine::NotificationChannel channel;
    channel.id = engine::Application::identifier();
    channel.name = engine::Application::productName();
    channel.description = "Generic notifications";
    channel.importance = 4;
    channel.lockScreenVisibility = 0;
    engine::Notifications::RegisterChannel(channel);
}

void NotifyMgr::RemoveAllNotification() {
    engine::Notifications::CancelAll();
}

void NotifyMgr::NotificationCalendarMessage(const std::string& message, int hour, int min) {
    // Built from the date's parts, not by formatting a date text and parsing it back, which reads the
    // day and month in the order of the device's locale.
    const DateTime today = DateTime::UtcNow().ToLocalTime();
    // Hour 20 and min 30 give 20:30:00 on the device's current local day; the empty id is ignored
    // by the callee.
    NotificationMessage(
        "", message,
        DateTime::FromParts(today.Year(), today.Month(), today.Day(), hour, min, 0, 0, DateTimeKind::Local));
}

void NotifyMgr::NotificationMessage(const std::string&, const std::string& message, const DateTime& newDate) {
    engine::ScheduledNotification notification;
    notification.title = engine::Application::productName();
    notification.text = message;
    notification.channelId = engine::Application::identifier();
    // The parts are copied without time-zone conversion, so newDate must already be in local time.
    notification.year = newDate.Year();
    notification.month = newDate.Month();
    notification.day = newDate.Day();
    notification.hour = newDate.Hour();
    notification.minute = newDate.Minute();
    notification.second = newDate.Second();
    engine::Notifications::Schedule(notification);
}

void NotifyMgr::CancelNotification(const std::string&) {}

} // namespace Framework
