/*
 * Follows the counters the client keeps in its data folder: what one run writes, what the next
 * takes over, what a new day resets, and what happens when the file cannot be read. Durations come
 * from the device clock, which the tests move by hand and apart from the frames, so they can be
 * compared exactly. Each event is pumped to its answer before the clock moves again, so its record
 * belongs to a known moment. The file holds the counts as numbers, the posted records hold them as
 * text.
 */
#include "AnalysisFixture.h"

#include <algorithm>
#include <cctype>

namespace Zor {
namespace {

using AnalysisCountersTest = AnalysisFixture;

TEST_F(AnalysisCountersTest, TheCountersFileCarriesLaunchesAndEventCountsFromOneRunToTheNext) {
    OpenScene();
    Press("Boot");
    ASSERT_TRUE(PumpUntilPosts(3));
    AdvanceClock(40);
    Press("Ad1");
    ASSERT_TRUE(PumpUntilPosts(4));
    AdvanceClock(5);
    Press("Ad1");
    ASSERT_TRUE(PumpUntilPosts(5));

    const nlohmann::ordered_json first = CountersFile();
    EXPECT_EQ(Keys(first),
              (std::vector<std::string>{"lifeEventCnt", "dailyEventCnt", "dayOnlineTime", "dayLoginTimes",
                                        "totalLoginTimes", "day", "uuid", "uuidCreateTime"}));
    // The text is compared, so the events also have to stand in the order they first happened.
    EXPECT_EQ(first["lifeEventCnt"].dump(), R"({"launch":1,"regist":1,"login":1,"advertise":2})");
    // Everything so far happened on one day, so the daily counts equal the lifetime counts.
    EXPECT_EQ(first["dailyEventCnt"].dump(), first["lifeEventCnt"].dump());
    EXPECT_EQ(first["dayLoginTimes"], 1);
    EXPECT_EQ(first["totalLoginTimes"], 1);
    EXPECT_EQ(first["day"], AnalysisSdkUserData::GetCurrentDay());
    EXPECT_DOUBLE_EQ(first["dayOnlineTime"].get<double>(), 45.0);
    const std::string uuid = first["uuid"].get<std::string>();
    EXPECT_EQ(uuid.size(), 32u);
    // Accepts digits and the lower-case letters a to f.
    EXPECT_TRUE(std::all_of(uuid.begin(), uuid.end(), [](unsigned char c) {
        return std::isxdigit(c) && !std::isupper(c);
    })) << uuid;
    // The clock had not moved before the boot, so this is the fixture's starting time.
    EXPECT_EQ(first["uuidCreateTime"], "2026-03-14T12:00:00.000Z");
    const std::vector<nlohmann::ordered_json> ads = Accepted("advertise");
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[1]["id_times"], "2");
    EXPECT_EQ(ads[1]["id_total_times"], "2");
    // 40 s before the first advertisement and 5 s before the second make 45, and the client time
    // below shows the same 45 s.
    EXPECT_EQ(ads[1]["login_duration"], "45");
    EXPECT_EQ(ads[1]["daily_duration"], "45");
    EXPECT_EQ(ads[1]["client_time"], "2026-03-14T12:00:45.000Z");
    EXPECT_EQ(ads[1]["uuid"], first["uuid"]);

    // Ten minutes pass with the first run's last event already counted. They must not appear as
    // online time: 45 s plus the 10 s of the second run give 55.
    AdvanceClock(600);
    NextRun();
    Press("Boot");
    // The second boot adds two posts, launch and login, to the five before; the stored user needs
    // no registration.
    ASSERT_TRUE(PumpUntilPosts(7));
    AdvanceClock(10);
    Press("Ad1");
    ASSERT_TRUE(PumpUntilPosts(8));

    EXPECT_EQ(Accepted("regist").size(), 1u) << "the sample user was kept";
    const nlohmann::ordered_json second = CountersFile();
    EXPECT_EQ(second["lifeEventCnt"].dump(), R"({"launch":2,"regist":1,"login":2,"advertise":3})");
    EXPECT_EQ(second["totalLoginTimes"], 2);
    EXPECT_EQ(second["dayLoginTimes"], 2);
    EXPECT_DOUBLE_EQ(second["dayOnlineTime"].get<double>(), 55.0) << "the time between runs is not online";
    EXPECT_EQ(second["uuid"], first["uuid"]);
    EXPECT_EQ(second["uuidCreateTime"], first["uuidCreateTime"]);
    const nlohmann::ordered_json ad = Accepted("advertise").back();
    EXPECT_EQ(ad["id_times"], "1") << "counted per run";
    EXPECT_EQ(ad["id_daily_times"], "3");
    EXPECT_EQ(ad["id_total_times"], "3");
    EXPECT_EQ(ad["login_total_times"], "2");
    EXPECT_EQ(ad["login_duration"], "10");
    EXPECT_EQ(ad["uuid"], first["uuid"]);
    // The session changes with the run, while the uuid belongs to the data folder and stays.
    EXPECT_NE(ad["session_id"], ads[1]["session_id"]);
    EXPECT_EQ(ad["user_register_time"], ads[1]["user_register_time"]);
}

TEST_F(AnalysisCountersTest, ANewDayResetsTheDailyCountsAtTheNextEvent) {
    OpenScene();
    Press("Boot");
    ASSERT_TRUE(PumpUntilPosts(3));
    AdvanceClock(20);
    Press("Ad1");
    ASSERT_TRUE(PumpUntilPosts(4));
    // Exactly one day later, at 12:00:20. Moving the clock resets nothing by itself; the next
    // press does.
    AdvanceClock(86400);
    Press("Ad1");
    ASSERT_TRUE(PumpUntilPosts(5));
    const nlohmann::ordered_json ad = Accepted("advertise").back();
    EXPECT_EQ(ad["id_daily_times"], "1");
    EXPECT_EQ(ad["id_total_times"], "2");
    EXPECT_EQ(ad["id_times"], "2");
    // The only login was the day before, so the new day has none while the total keeps it.
    EXPECT_EQ(ad["login_daily_times"], "0");
    EXPECT_EQ(ad["login_total_times"], "1");
    EXPECT_EQ(ad["daily_duration"], "86400") << "the time since the previous event counts for the new day";
    EXPECT_EQ(CountersFile()["dailyEventCnt"].dump(), R"({"advertise":1})");
}

struct BrokenFile {
    const char* name;
    const char* text;
    // The part of the error line that has to be logged, without its "error: " prefix.
    const char* logged;
};

TEST_F(AnalysisCountersTest, AnUnreadableCountersFileIsLoggedLeftAsItIsAndEventsStillGo) {
    const BrokenFile cases[] = {
        {"not JSON", R"({"uuid":"0123456789abcdef0123456789abcdef")",
         "can not load sdk data the file is not JSON"},
        {"a count of text",
         R"({"lifeEventCnt":{"launch":"many"},"dailyEventCnt":{},"dayOnlineTime":0,)"
         R"("dayLoginTimes":0,"totalLoginTimes":0,"day":-1,"uuid":"x","uuidCreateTime":"y"})",
         "can not load sdk data lifeEventCnt is not a whole number"},
        {"a count beyond int",
         R"({"lifeEventCnt":{},"dailyEventCnt":{},"dayOnlineTime":0,"dayLoginTimes":0,)"
         R"("totalLoginTimes":1e300,"day":-1,"uuid":"x","uuidCreateTime":"y"})",
         "can not load sdk data totalLoginTimes is not a whole number"},
        {"a key missing", R"({"lifeEventCnt":{},"dailyEventCnt":{}})", "can not load sdk data"},
    };
    for (const BrokenFile& broken : cases) {
        SCOPED_TRACE(broken.name);
        NewRun();
        // The wait counts answers in this log and posts in the list cleared below. Both start from
        // nothing in each pass, or the results of the last one would satisfy it too early.
        log.lines.clear();
        {
            std::lock_guard lock(mutex);
            posts.clear();
        }
        // Without a stored user the boot registers again, which makes up the three posts the wait
        // below expects.
        std::filesystem::remove(folder / UserData::FILE_NAME);
        ASSERT_TRUE(
            engine::WriteFileAtomically(folder / AnalysisSdkUserData::FILE_NAME, broken.text, nullptr));
        OpenScene();
        Press("Boot");
        ASSERT_TRUE(PumpUntilPosts(3));
        EXPECT_TRUE(log.Contains(std::string("error: ") + broken.logged));
        const nlohmann::ordered_json login = Accepted("login").at(0);
        // With no counters loaded these fields go out as empty text, and the service still accepts
        // the record.
        EXPECT_EQ(login["id_times"], "");
        EXPECT_EQ(login["uuid"], "");
        // The boot and its events must not write fresh counters over the file, so its text has to
        // come back unchanged.
        EXPECT_EQ(engine::ReadWholeFile(folder / AnalysisSdkUserData::FILE_NAME), std::string(broken.text));
        EXPECT_FALSE(log.Contains("0123456789abcdef"))
            << "the parser's quote of the file stays out of the log";
    }
}

} // namespace
} // namespace Zor
