#pragma once

#include <string>

namespace engine {

// A channel local notifications are posted on, as the mobile platforms define one.
struct NotificationChannel {
    // Unique per app; notifications name their channel by it.
    std::string id;
    // Shown in the system settings.
    std::string name;
    std::string description;
    // 0 (none) to 4 (high).
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    // 1 public, 0 private, -1 secret.
    int lockScreenVisibility = 0;
};

} // namespace engine
