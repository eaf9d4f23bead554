/*
 * Drives analytics posts by pressing buttons against a service whose replies the tests control,
 * and checks what becomes of the posts that fail. A failed post waits in a bounded queue, and the
 * next accepted post sends the kept ones again. Further tests end an unfinished reply at its
 * deadline and search the log for identifiers. Posts take frames to arrive, so PumpUntilPosts has
 * to reach the expected count before replyStatus changes or a result is checked.
 */
#include "AnalysisFixture.h"

#include "services/analysis/NimbrelAnalysisSdk.h"

#include <algorithm>

namespace Zor {
namespace {

using AnalysisRetryTest = AnalysisFixture;

TEST_F(AnalysisRetryTest, FailedPostsWaitInABoundedQueueAndGoAgainOnceTheServiceAnswers) {
    replyStatus = 500;
    OpenScene();
    Press("Boot");
    ASSERT_TRUE(PumpUntilPosts(3));
    constexpr int kAds = 25;
    for (int i = 0; i < kAds; ++i) {
        // Waiting for the post of one press before the next fixes the order of the failures, on
        // which the lists of dropped and kept ads depend.
        Press("Ad1");
        ASSERT_TRUE(PumpUntilPosts(4 + i));
    }
    // 28 failures for 20 places: the 8 oldest (the boot's three and the first five ads) are dropped.
    EXPECT_EQ(
        std::count_if(log.lines.begin(), log.lines.end(),
                      [](const std::string& line) { return line.find("the oldest") != std::string::npos; }),
        28 - static_cast<long>(NimbrelAnalysisSdk::kRetryCapacity));
    EXPECT_TRUE(Accepted("advertise").empty());

    replyStatus = 200;
    Press("Ad2");
    const size_t failed = 3 + kAds;
    ASSERT_TRUE(PumpUntilPosts(failed + 1 + NimbrelAnalysisSdk::kRetryCapacity));
    // One more second of frames gives an unwanted repeat time to arrive: the total has to stay at
    // 28 failed + 1 accepted + 20 resent = 49.
    Frames(60);
    EXPECT_EQ(Received(), failed + 1 + NimbrelAnalysisSdk::kRetryCapacity) << "each kept post goes once more";
    std::vector<std::string> resent;
    for (const nlohmann::ordered_json& ad : Accepted("advertise")) {
        resent.push_back(ad["game_data"]["ads"].get<std::string>() + "#" + ad["id_times"].get<std::string>());
    }
    // The fresh ad is accepted first and is number 26, since the count runs across ad_1 and ad_2.
    std::vector<std::string> expected = {"ad_2#26"};
    for (int i = 6; i <= kAds; ++i) {
        expected.push_back("ad_1#" + std::to_string(i));
    }
    EXPECT_EQ(resent, expected) << "the newest kept, resent oldest first, each with its own record";

    Press("Ad1");
    ASSERT_TRUE(PumpUntilPosts(failed + 2 + NimbrelAnalysisSdk::kRetryCapacity));
    Frames(60);
    EXPECT_EQ(Received(), failed + 2 + NimbrelAnalysisSdk::kRetryCapacity) << "the queue is empty again";
}

TEST_F(AnalysisRetryTest, APostWhoseReplyNeverEndsFailsAtTheDeadline) {
    engine::Settings::SetInt(engine::Settings::HttpDeadlineMs, 500);
    trickle = true;
    OpenScene();
    Press("Boot");
    ASSERT_TRUE(PumpUntilPosts(1));
    ASSERT_TRUE(PumpFramesUntil([this] { return log.Contains("no whole reply within 500 ms"); }));
    EXPECT_TRUE(log.Contains("warning: [WebRequest] send error"));
}

TEST_F(AnalysisRetryTest, NoDeviceUserInstallOrSessionIdNorTheKeyReachesTheLog) {
    OpenScene();
    Press("Boot");
    ASSERT_TRUE(PumpUntilPosts(3));
    replyStatus = 500;
    Press("Custome");
    ASSERT_TRUE(PumpUntilPosts(4));
    replyStatus = 200;
    Press("Ad1");
    // Ad1 is the fifth post; its acceptance sends the failed Custome post again as the sixth.
    ASSERT_TRUE(PumpUntilPosts(6));
    engine::Log::CloseFile();
    const std::optional<std::string> playerLog = engine::ReadWholeFile(folder / "Player.log");

    const nlohmann::ordered_json record = Accepted("login").at(0);
    const std::string secrets[] = {kDeviceId,
                                   record["user_id"].get<std::string>(),
                                   record["uuid"].get<std::string>(),
                                   record["session_id"].get<std::string>(),
                                   kSecret,
                                   Posts().front().sign};
    // Pins the ids to real values, so that the searches below look for something the record did
    // carry.
    ASSERT_EQ(secrets[1], "100001");
    ASSERT_EQ(secrets[2].size(), 32u);
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        EXPECT_FALSE(log.Contains(secret));
        if (playerLog) {
            EXPECT_EQ(playerLog->find(secret), std::string::npos);
        }
    }
    EXPECT_TRUE(log.Contains("info: [WebRequest] send login"));
    EXPECT_TRUE(log.Contains("warning: [WebRequest] send error Custome"));
    EXPECT_FALSE(std::any_of(log.lines.begin(), log.lines.end(),
                             [](const std::string& line) { return line.starts_with("error:"); }));
}

} // namespace
} // namespace Zor
