/*
 * Plays the analytics demonstration scene against a loopback service and checks what the client
 * posts, when it posts, and that it stays silent without its settings. A test presses the scene's
 * buttons, pumps frames until the service has received the expected total, and then reads the
 * stored posts. A first boot makes three posts, so later waits count on from 3. The service
 * handles requests on its own thread, so what it shares with the tests is reached under the
 * fixture's mutex.
 */
#include "AnalysisFixture.h"

#include "services/analysis/NimBrelAnalysisData.h"

#include <algorithm>
#include <set>

namespace Zor {
namespace {

class AnalysisClientTest : public AnalysisFixture {
protected:
    // Thirty seconds of frames without a send bring the keep-alive; each wait for the service's answers
    // runs frames that advance no time, so only the frames counted here make up the thirty seconds.
    void PlayTheKeepAlive() {
        OpenScene();
        Press("Boot");
        // 29 times 60 frames of a sixtieth make 29 s, one second short of the keep-alive.
        Frames(29 * 60);
        ASSERT_TRUE(PumpUntilPosts(3));
        EXPECT_TRUE(Accepted("online").empty());
        Press("Ad1");
        // By now 58 s have passed since the boot, so a timer that the advertisement had not
        // restarted would have sent already.
        Frames(29 * 60);
        ASSERT_TRUE(PumpUntilPosts(4));
        EXPECT_TRUE(Accepted("online").empty()) << "the advertisement restarted the 30 s";
        // Brings the time since the advertisement to 31 s, just past the limit, and the fifth post
        // has to be the keep-alive.
        Frames(2 * 60);
        ASSERT_TRUE(PumpUntilPosts(5));
        ASSERT_EQ(Accepted("online").size(), 1u);
        Frames(29 * 60);
        EXPECT_EQ(Received(), 5u) << "the keep-alive restarted the 30 s itself";
    }
};

// The record's keys in the order they are written. They are compared as a list, so a moved key
// fails as well as a missing or added one.
const std::vector<std::string> kRecordKeys = {
    "session_id", "uuid", "uuid_create_time", "channel_id", "game_id", "game_version", "client_time", "device_id",
    "device_model", "user_id", "user_register_time", "user_register_version", "user_register_channel_id",
    "user_register_channel_source", "category", "id", "game_data", "login_duration", "login_daily_times",
    "login_total_times", "total_duration", "daily_duration", "id_times", "id_daily_times", "id_total_times"};

TEST_F(AnalysisClientTest, AFirstBootPostsLaunchRegistAndLoginAsSignedRecordsTheServiceAccepts) {
    OpenScene();
    Press("Boot");
    ASSERT_TRUE(PumpUntilPosts(3));
    // The wait is satisfied by three posts or more, so these extra frames give a surplus post the
    // chance to arrive before the exact count is checked.
    Frames(10);
    const std::vector<Post> received = Posts();
    ASSERT_EQ(received.size(), 3u);
    // Keeps duplicates but not the order of arrival, so the three posts may reach the service in
    // any order while a repeated event still fails.
    std::multiset<std::string> ids;
    for (const Post& post : received) {
        SCOPED_TRACE(post.dataText);
        EXPECT_TRUE(post.accepted) << "signed with the MD5 of the record's text and the key";
        EXPECT_EQ(post.contentType, "application/json");
        EXPECT_EQ(post.keys, (std::vector<std::string>{"sign", "data"}));
        EXPECT_EQ(Keys(post.data), kRecordKeys);
        EXPECT_EQ(post.data["channel_id"], "taptap");
        EXPECT_EQ(post.data["game_id"], "yard_raid");
        EXPECT_EQ(post.data["game_version"], "1.0.1");
        EXPECT_EQ(post.data["device_id"], kDeviceId);
        EXPECT_EQ(Keys(post.data["device_model"]),
                  (std::vector<std::string>{"brand", "model", "platform", "system_version"}));
        EXPECT_EQ(post.data["device_model"]["brand"], kBrand);
        EXPECT_EQ(post.data["device_model"]["platform"], "Android");
        EXPECT_EQ(post.data["category"], "Event");
        EXPECT_EQ(post.data["game_data"], nlohmann::ordered_json::object());
        EXPECT_EQ(post.data["total_duration"], "") << "never filled";
        // Counts travel as text in the record, so they are compared with "1" and not with the
        // number 1.
        EXPECT_EQ(post.data["login_total_times"], "1");
        EXPECT_EQ(post.data["id_times"], "1");
        EXPECT_EQ(post.data["session_id"].get<std::string>().size(), 32u);
        ids.insert(post.data["id"].get<std::string>());
    }
    EXPECT_EQ(ids, (std::multiset<std::string>{"launch", "regist", "login"}));
    // The launch goes before the sample user is known; the registration and the login carry it.
    EXPECT_TRUE(Accepted("launch").at(0)["user_id"].is_null());
    for (const char* id : {"regist", "login"}) {
        const nlohmann::ordered_json record = Accepted(id).at(0);
        EXPECT_EQ(record["user_id"], "100001") << id;
        EXPECT_EQ(record["user_register_channel_id"], "taptap") << id;
        EXPECT_EQ(record["user_register_version"], "1.0.1") << id;
        EXPECT_EQ(record["user_register_channel_source"], "") << id;
    }
    // Reads the stored user straight from the data folder, which shows that the registration
    // reached the disk with these keys in this order.
    const std::optional<std::string> user = engine::ReadWholeFile(folder / UserData::FILE_NAME);
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(Keys(nlohmann::ordered_json::parse(*user)),
              (std::vector<std::string>{"userId", "registerTime", "registerChannel", "registerSource", "registerVersion"}));
}

struct Signature {
    const char* name;
    // The key the service checks with.
    const char* serverSecret;
    bool accepted;
};

TEST_F(AnalysisClientTest, TheServiceRefusesARecordSignedWithAnotherKey) {
    const Signature cases[] = {
        {"the same key", kSecret, true},
        {"one character apart", "5f0c9a2e7b1d4c6f8a3e2b9d0c7f1a65", false},
        {"no key", "", false},
    };
    OpenScene();
    Press("Boot");
    ASSERT_TRUE(PumpUntilPosts(3));
    size_t sent = 3;
    for (const Signature& signature : cases) {
        SCOPED_TRACE(signature.name);
        {
            // The handler reads this key on the server's thread under the same mutex. The block
            // ends the lock before the wait below, which takes the mutex itself and would
            // otherwise never get it.
            std::lock_guard lock(mutex);
            serverSecret = signature.serverSecret;
        }
        Press("Ad1");
        // A refused post counts too: the service stores it before it answers 403, and the client
        // logs the failed send. The total therefore goes 4, 5, 6, and the last post is the one
        // just sent.
        ASSERT_TRUE(PumpUntilPosts(++sent));
        EXPECT_EQ(Posts().back().accepted, signature.accepted);
    }
}

// One way to send an event, with the id and the game data its record has to carry.
struct EventForm {
    const char* name;
    std::function<void()> send;
    const char* id;
    nlohmann::ordered_json gameData;
};

TEST_F(AnalysisClientTest, EachFormOfEventCarriesItsGameDataInOrder) {
    // A single value is filed under the key "default", while an empty one leaves the game data an
    // empty object.
    const EventForm cases[] = {
        {"the custom button", [] { Press("Custome"); }, "Custome",
         nlohmann::ordered_json::parse(R"({"gameover":"win","score":"100"})")},
        {"the second advertisement button", [] { Press("Ad2"); }, "advertise",
         nlohmann::ordered_json::parse(R"({"ads":"ad_2"})")},
        {"a progress step", [] { AnalysisSdkManager::Progress("forest"); }, "progress",
         nlohmann::ordered_json::parse(R"({"step":"forest"})")},
        {"one value", [] { AnalysisSdkManager::SendEvent(ECategory::Timeline, "level", "7"); }, "level",
         nlohmann::ordered_json::parse(R"({"default":"7"})")},
        {"an empty value", [] { AnalysisSdkManager::SendEvent(ECategory::Event, "quiet", ""); }, "quiet",
         nlohmann::ordered_json::object()},
    };
    OpenScene();
    Press("Boot");
    ASSERT_TRUE(PumpUntilPosts(3));
    size_t sent = 3;
    for (const EventForm& form : cases) {
        SCOPED_TRACE(form.name);
        form.send();
        ASSERT_TRUE(PumpUntilPosts(++sent));
        const Post post = Posts().back();
        EXPECT_TRUE(post.accepted);
        EXPECT_EQ(post.data["id"], form.id);
        // Comparing the texts also checks the order of the keys and that a score stays the text
        // "100".
        EXPECT_EQ(post.data["game_data"].dump(), form.gameData.dump());
    }
    EXPECT_EQ(Posts().back().data["category"], "Event");
    // Five forms after the three boot posts make 8, so index 6 is the "level" event sent as
    // Timeline and the last post is "quiet".
    EXPECT_EQ(Posts()[sent - 2].data["category"], "Timeline");
}

TEST_F(AnalysisClientTest, WithoutTheServiceOrItsKeyTheClientSaysSoOnceAndDoesNothing) {
    // The names of the two settings. Each pass fills both and then empties the one it is about, so
    // a single missing value has to be enough to stop the client.
    const char* unset[] = {engine::Settings::AnalysisServiceRoot.data(), engine::Settings::AnalysisAppSecret.data()};
    for (const char* setting : unset) {
        SCOPED_TRACE(setting);
        NewRun();
        // The message is counted per pass, so the lines of the pass before have to go.
        log.lines.clear();
        engine::Settings::SetString(engine::Settings::AnalysisServiceRoot, server.Url("/analytics/"));
        engine::Settings::SetString(engine::Settings::AnalysisAppSecret, kSecret);
        engine::Settings::SetString(setting, "");
        OpenScene();
        Press("Boot");
        Press("Ad1");
        Press("Custome");
        // 31 s of frames, so that a keep-alive would have been due as well.
        Frames(60 * 31);
        EXPECT_EQ(Received(), 0u);
        // Three presses reach the unconfigured client, yet the log may hold one line about it.
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [](const std::string& line) { return line.starts_with("info: [Analysis]"); }),
                  1);
        EXPECT_FALSE(std::filesystem::exists(folder / AnalysisSdkUserData::FILE_NAME));
        EXPECT_FALSE(std::filesystem::exists(folder / UserData::FILE_NAME));
    }
}

TEST_F(AnalysisClientTest, ASecondBootPostsNothingAndLaterEventsGoOnce) {
    OpenScene();
    Press("Boot");
    ASSERT_TRUE(PumpUntilPosts(3));
    Press("Boot");
    Press("Ad1");
    ASSERT_TRUE(PumpUntilPosts(4));
    // Half a second of frames in which a second launch or a doubled event would show up as a fifth
    // post.
    Frames(30);
    EXPECT_EQ(Received(), 4u);
    EXPECT_EQ(Accepted("advertise").size(), 1u);
    EXPECT_EQ(Accepted("launch").size(), 1u);
    EXPECT_TRUE(log.Contains("info: [Analysis] the client is already booted"));
    EXPECT_EQ(CountersFile()["totalLoginTimes"], 1) << "the second press counted no launch";
    // The registry itself keeps one back end per type.
    AnalysisSdk* first = AnalysisSdkManager::CreateSdk(AnalysisSdkType::Nimbrel, std::make_shared<NimBrelAnalysisData>());
    EXPECT_EQ(AnalysisSdkManager::CreateSdk(AnalysisSdkType::Nimbrel, std::make_shared<NimBrelAnalysisData>()), first);
    // A type without a back end gives null, even though data is handed over.
    EXPECT_EQ(AnalysisSdkManager::CreateSdk(AnalysisSdkType::UMeng, std::make_shared<NimBrelAnalysisData>()), nullptr);
    // If the calls above had added another back end, this press could post twice and the total
    // would pass 5.
    Press("Ad2");
    ASSERT_TRUE(PumpUntilPosts(5));
    Frames(30);
    EXPECT_EQ(Received(), 5u);
}

TEST_F(AnalysisClientTest, TheKeepAliveFollowsThirtySecondsWithoutASend) {
    PlayTheKeepAlive();
}

// A service that takes its time, as on a machine loaded by other work: the wait for its answers is no
// part of the thirty seconds.
TEST_F(AnalysisClientTest, TheKeepAliveCountsOnlyTheGamesFramesHoweverSlowlyTheServiceAnswers) {
    // The fixture allows 500 ms for an answer. The longer limit keeps the delayed replies from
    // turning into timeouts on a busy machine.
    engine::Settings::SetInt(engine::Settings::HttpReadTimeoutMs, 5000);
    replyDelayMs = 300;
    PlayTheKeepAlive();
}

} // namespace
} // namespace Zor
