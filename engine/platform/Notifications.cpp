/*
 * Keeps the channels and pending notifications in one JSON file under the persistent data folder.
 * Each change reads the whole record, edits it in memory and writes all of it back, so nothing is
 * cached between calls and the file is the only shared state. Changes must not overlap, because
 * the later write replaces the whole file.
 */
#include "engine/platform/Notifications.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

namespace engine {

// The member names are the JSON keys, so renaming a member orphans its stored values. A key
// missing from the file takes the struct's default, for example importance 3.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NotificationChannel, id, name, description, importance,
                                                canBypassDnd, canShowBadge, enableLights, enableVibration,
                                                lockScreenVisibility)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ScheduledNotification, title, text, channelId, year, month,
                                                day, hour, minute, second)

namespace {

// What the service keeps between launches.
struct Record {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> pending;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, channels, pending)

// A missing file is a service with nothing registered; a broken one is logged and read the same way.
Record Read() {
    std::optional<std::string> bytes = ReadWholeFile(Notifications::file());
    if (!bytes) {
        return {};
    }
    // With exceptions off, bad syntax gives a discarded value instead of throwing here; get then
    // throws on it, so bad syntax and wrongly typed fields end in the same catch.
    nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
    try {
        return json.get<Record>();
    } catch (const nlohmann::json::exception& failure) {
        Log::Error("Notifications: " + Notifications::file().string() + " is unreadable: " + failure.what());
        return {};
    }
}

void Write(const Record& record) {
    std::string error;
    if (!WriteFileAtomically(Notifications::file(), nlohmann::json(record).dump(2), &error)) {
        Log::Error("Notifications: cannot write " + Notifications::file().string() + ": " + error);
    }
}

std::string FireTime(const ScheduledNotification& notification) {
    char text[32];
    // Zero padding keeps the width fixed: 5 March 2024, 7:05 gives 2024-03-05 07:05:00.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", notification.year, notification.month,
                  notification.day, notification.hour, notification.minute, notification.second);
    return text;
}

} // namespace

std::filesystem::path Notifications::file() {
    return Application::persistentDataPath() / kFileName;
}

void Notifications::RegisterChannel(const NotificationChannel& channel) {
    Record record = Read();
    // Erasing before appending keeps ids unique and moves a replaced channel to the end:
    // registering a again over a, b leaves b, a.
    std::erase_if(record.channels, [&](const NotificationChannel& known) { return known.id == channel.id; });
    record.channels.push_back(channel);
    Write(record);
    Log::Info("Notifications: channel " + channel.id + " (" + channel.name + ") registered");
}

void Notifications::CancelAll() {
    Record record = Read();
    // Counted before the clear, for the log line. The channels stay registered.
    const size_t cancelled = record.pending.size();
    record.pending.clear();
    Write(record);
    Log::Info("Notifications: " + std::to_string(cancelled) + " pending cancelled");
}

void Notifications::Schedule(const ScheduledNotification& notification) {
    Record record = Read();
    // Appended without comparing, so scheduling the same notification twice keeps two entries.
    record.pending.push_back(notification);
    Write(record);
    Log::Info("Notifications: \"" + notification.title + "\" on " + notification.channelId + " due " +
              FireTime(notification) + " local: " + notification.text);
}

std::vector<NotificationChannel> Notifications::Channels() {
    return Read().channels;
}

std::vector<ScheduledNotification> Notifications::Pending() {
    return Read().pending;
}

} // namespace engine
