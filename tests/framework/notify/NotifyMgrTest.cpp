/*
 * Checks that a launch leaves exactly one pending reminder, at 19:45 on the device's local date.
 * The fixture pins everything the date depends on: the clock, the time zone and the data folder. A
 * test sets the moment in UTC, runs the launch sequence through NotifyMgr, and reads the outcome
 * back from engine::Notifications.
 */
#include "framework/notify/NotifyMgr.h"
#include "framework/time/DateTime.h"

#include "engine/core/Application.h"
#include "engine/platform/Notifications.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace Framework {
namespace {

// A data folder of the test's own, a device clock set to a fixed moment and the time zone UTC+8.
class NotifyMgrTest : public ::testing::Test {
protected:
    // The folder is emptied before Application::Init, so notifications stored by an earlier run
    // cannot be counted.
    void SetUp() override {
        std::filesystem::remove_all(root);
        engine::Application::Init({}, root);
        // The value is copied before setenv, which may invalidate the pointer getenv returned.
        savedZone = std::getenv("TZ") ? std::getenv("TZ") : "";
        // An unset variable and an empty one both save as "", so this flag tells TearDown which to
        // restore. In the POSIX notation used next the sign is reversed: CST-8 lies eight hours
        // east of UTC.
        hadZone = std::getenv("TZ") != nullptr;
        ::setenv("TZ", "CST-8", 1);
        ::tzset();
    }
    void TearDown() override {
        DateTime::SetDeviceClock({});
        if (hadZone) {
            ::setenv("TZ", savedZone.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
        std::filesystem::remove_all(root);
    }
    // The device clock at that UTC moment.
    static void SetUtcNow(int year, int month, int day, int hour, int minute) {
        const int64_t ticks =
            DateTime::FromParts(year, month, day, hour, minute, 0, 0, DateTimeKind::Utc).Ticks();
        // The ticks are captured by value because the clock function outlives this call.
        DateTime::SetDeviceClock([ticks] { return ticks; });
    }
    // What the main object does at each launch.
    static void Launch() {
        NotifyMgr::Init();
        NotifyMgr::RemoveAllNotification();
        NotifyMgr::NotificationCalendarMessage("come back", 19, 45);
    }

    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vurovir-notify-" + std::to_string(::getpid()));
    std::string savedZone;
    bool hadZone = false;
};

TEST_F(NotifyMgrTest, EachLaunchLeavesOneReminderAtNineteenFortyFiveOfTheLocalDay) {
    // 17:30 UTC on 3 March is 01:30 on 4 March in Shanghai: the local date counts.
    SetUtcNow(2024, 3, 3, 17, 30);
    // Two launches in a row: without the removal in the second, two reminders would be pending.
    Launch();
    Launch();

    std::vector<engine::ScheduledNotification> pending = engine::Notifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    const engine::ScheduledNotification& reminder = pending.front();
    EXPECT_EQ(reminder.title, engine::Application::productName());
    EXPECT_EQ(reminder.text, "come back");
    EXPECT_EQ(reminder.channelId, engine::Application::identifier());
    EXPECT_EQ((std::array{reminder.year, reminder.month, reminder.day}), (std::array{2024, 3, 4}));
    EXPECT_EQ((std::array{reminder.hour, reminder.minute, reminder.second}), (std::array{19, 45, 0}));

    // Init ran twice as well, yet the channel must exist once.
    std::vector<engine::NotificationChannel> channels = engine::Notifications::Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels.front().id, engine::Application::identifier());
    EXPECT_EQ(channels.front().name, engine::Application::productName());
    EXPECT_EQ(channels.front().description, "Generic notifications");
    EXPECT_EQ(channels.front().importance, 4);
    // One flag switched on is enough to fail this.
    EXPECT_FALSE(channels.front().canBypassDnd || channels.front().canShowBadge ||
                 channels.front().enableLights || channels.front().enableVibration);
    EXPECT_EQ(channels.front().lockScreenVisibility, 0);
}

TEST_F(NotifyMgrTest, ALaunchAfterTheHourStillSchedulesTheSameDay) {
    // 14:00 UTC is 22:00 in Shanghai, past 19:45.
    SetUtcNow(2024, 12, 31, 14, 0);
    // The reminder time is already 2 hours 15 minutes past. Moving it to the next day would give 1
    // January 2025, so a rollover would show in year, month and day alike.
    Launch();
    std::vector<engine::ScheduledNotification> pending = engine::Notifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ((std::array{pending[0].year, pending[0].month, pending[0].day, pending[0].hour}),
              (std::array{2024, 12, 31, 19}));
}

TEST_F(NotifyMgrTest, CancellingOneByIdLeavesThePendingReminder) {
    // Midnight UTC is 08:00 local time, still ahead of the reminder.
    SetUtcNow(2024, 6, 1, 0, 0);
    Launch();
    // Launch passes no such id, so the call must leave its reminder alone.
    NotifyMgr::CancelNotification("weapon");
    EXPECT_EQ(engine::Notifications::Pending().size(), 1u);
}

} // namespace
} // namespace Framework
