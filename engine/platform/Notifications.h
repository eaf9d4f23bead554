#pragma once

#include "engine/platform/NotificationChannel.h"
#include "engine/platform/ScheduledNotification.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The platform's local-notification service. The desktop has none, so it keeps the registered
// channels and the pending notifications in a file of the data folder, the way the mobile service
// keeps them across launches, and logs each change; it never shows a notification.
class Notifications {
public:
    static constexpr std::string_view kFileName = "notifications.json";

    // Registers the channel, replacing one with the same id.
    static void RegisterChannel(const NotificationChannel& channel);
    // Cancels every pending notification of the app, then every shown one.
    static void CancelAll();
    // Adds a pending notification; a fire time already past is still kept.
    static void Schedule(const ScheduledNotification& notification);

    static std::vector<NotificationChannel> Channels();
    static std::vector<ScheduledNotification> Pending();

    static std::filesystem::path file();
};

} // namespace engine
