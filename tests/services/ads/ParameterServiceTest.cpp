/*
 * Runs a loopback HTTP server in place of the parameter service and checks how the two gaps are
 * fetched, parsed, logged and applied. A test fills in the replies, points the setting at the
 * server and then creates the hub, which sends one request for each gap. The requests end at their
 * own pace, so the tests pump frames until the log tells that both are over before reading the
 * gaps. The handler runs on the server's threads and shares the replies and counters with the test
 * under a mutex.
 */
#include "AdsFixture.h"

#include <chrono>
#include <map>
#include <thread>

namespace Zor {
namespace {

constexpr const char* kInterParam = DorvikInterVideo::kIntervalParam;
constexpr const char* kMessageParam = DorvikMessageAD::kIntervalParam;

// What the service answers for one parameter: a status and a body, or silence.
struct Reply {
    // These defaults also answer a parameter for which a test set no reply: status 200 with an
    // empty body.
    int status = 200;
    std::string body;
    bool silent = false;
};

// The publisher's parameter service on loopback: per parameter name a status and a body, or silence
// (no answer within the client's read time-out).
class ParameterServiceTest : public AdsFixture {
protected:
    // The base set-up clears the service root, so a test that doesn't call UseService runs without
    // a service. The handler is registered before the server starts, so no request can arrive
    // ahead of it.
    void SetUp() override {
        AdsFixture::SetUp();
        engine::Settings::SetInt(engine::Settings::HttpReadTimeoutMs, kReadTimeoutMs);
        params.server().Get(
            "/param/get", [this](const httplib::Request& request, httplib::Response& response) {
                Reply reply;
                {
                    // The lock covers just the count and the copy of the reply. Holding it through
                    // the sleep below would block Asked and the request for the other parameter.
                    std::lock_guard lock(mutex);
                    const std::string key = request.get_param_value("key");
                    ++asked[key];
                    reply = replies[key];
                }
                if (reply.silent) {
                    // Three times the client's time-out, 300 ms against 100 ms, so the client has
                    // given up before this answer is sent.
                    std::this_thread::sleep_for(std::chrono::milliseconds(kReadTimeoutMs * 3));
                }
                response.status = reply.status;
                response.set_content(reply.body, "application/json");
            });
        params.Start();
    }
    void UseService() {
        // Must come before MakeAdsHub, since the requests belong to the hub's start.
        engine::Settings::SetString(engine::Settings::PublisherServiceRoot, params.Url("/"));
    }
    // The value goes in as raw JSON, so the caller brings the quotes: "\"45.5\"" makes a string
    // and "12" a number.
    static std::string Value(const std::string& name, const std::string& value) {
        return R"({"paramName":")" + name + R"(","paramValue":)" + value + R"(,"remark":""})";
    }
    int Asked(const std::string& key) {
        std::lock_guard lock(mutex);
        return asked[key];
    }
    // Frames until both requests have come to an end: a value set, or a warning that the default stays.
    bool BothAnswered() {
        // The end is read from the log because a failed or refused reply leaves the gap at its
        // default, which looks the same as no reply yet. The three wordings cover a value that was
        // read, whether accepted or not, a request without an answer, and a reply that is no
        // record.
        return PumpUntil([this] {
            auto ended = [this](const std::string& name) {
                return log.Contains("the parameter " + name) || log.Contains("no " + name) ||
                       log.Contains("reply for " + name);
            };
            return ended(kInterParam) && ended(kMessageParam);
        });
    }

    // Kept short because the silent case runs into it six times for each parameter, at least 600
    // ms of waiting.
    static constexpr int kReadTimeoutMs = 100;
    LoopbackHttpServer params;
    std::map<std::string, Reply> replies;
    std::map<std::string, int> asked;
};

struct ParameterCase {
    const char* name;
    Reply reply;
    float seconds;
    // Requests of each parameter: one when answered, six when every attempt failed.
    int attempts;
};

TEST_F(ParameterServiceTest, TheGapsComeFromTheServiceAndFallBackToThirtySeconds) {
    // A reply that was received but is unusable, such as "soon" or -5, is not asked for again; a
    // 404 or a silence is retried up to six requests. Both ways the gap stays at 30 s.
    const ParameterCase cases[] = {
        {"a number", {200, "\"45.5\"", false}, 45.5f, 1},
        {"a JSON number", {200, "12", false}, 12, 1},
        {"not numeric", {200, "\"soon\"", false}, 30, 1},
        {"negative", {200, "\"-5\"", false}, 30, 1},
        {"HTTP 404", {404, "", false}, 30, 6},
        {"silence", {200, "", true}, 30, 6},
    };
    for (const ParameterCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        NextCase();
        {
            std::lock_guard lock(mutex);
            asked.clear();
            for (const char* name : {kInterParam, kMessageParam}) {
                replies[name] = entry.reply;
                // Only an answered 200 carries a record, and the record must name its own
                // parameter, so the body is built per name.
                if (!entry.reply.silent && entry.reply.status == 200) {
                    replies[name].body = Value(name, entry.reply.body);
                }
            }
        }
        UseService();
        MakeAdsHub();
        ASSERT_TRUE(BothAnswered());
        EXPECT_FLOAT_EQ(DorvikInterVideo::interval, entry.seconds);
        EXPECT_FLOAT_EQ(DorvikMessageAD::intervalTM, entry.seconds);
        EXPECT_EQ(Asked(kInterParam), entry.attempts);
        EXPECT_EQ(Asked(kMessageParam), entry.attempts);
    }
}

TEST_F(ParameterServiceTest, AReplyThatIsNoRecordKeepsTheDefault) {
    // The first body is no JSON at all; the second is valid JSON but an array instead of an
    // object.
    replies[kInterParam] = {200, "<html>busy</html>", false};
    replies[kMessageParam] = {200, "[1,2]", false};
    UseService();
    MakeAdsHub();
    ASSERT_TRUE(BothAnswered());
    EXPECT_FLOAT_EQ(DorvikInterVideo::interval, 30);
    EXPECT_FLOAT_EQ(DorvikMessageAD::intervalTM, 30);
    EXPECT_TRUE(
        log.Contains("warning: [ads] the parameter service's reply for kwzdrcpjg is no parameter record"));
}

// A value is the service's text: however long, its log line keeps a few hundred bytes of it, and it
// cannot write lines of its own.
TEST_F(ParameterServiceTest, ALoggedValueIsCutAndStaysOnItsLine) {
    // Leading zeros do not change the number, so these 60002 bytes still parse as 45 and are
    // accepted. The length matters only to the log line.
    replies[kInterParam] = {200, Value(kInterParam, "\"" + std::string(60000, '0') + "45\""), false};
    // In the raw string the \n is a JSON escape, which becomes a real line break once the reply is
    // parsed. The log has to escape it again, or the rest would look like an error line of its
    // own.
    replies[kMessageParam] = {200, Value(kMessageParam, R"("soon\n[error] LoadSaveSystem: gone")"), false};
    UseService();
    MakeAdsHub();
    ASSERT_TRUE(BothAnswered());
    EXPECT_FLOAT_EQ(DorvikInterVideo::interval, 45);
    EXPECT_FLOAT_EQ(DorvikMessageAD::intervalTM, 30);
    EXPECT_TRUE(log.Contains("info: [ads] the parameter " + std::string(kInterParam) + " sets a gap of " +
                             std::string(engine::Log::kOutsideTextBytes, '0') + "... (60002 bytes) s"));
    EXPECT_TRUE(log.Contains("warning: [ads] the parameter " + std::string(kMessageParam) +
                             " is no gap in seconds (\"soon\\n[error] LoadSaveSystem: gone\")"));
    for (const std::string& line : log.lines) {
        // Twice the cut leaves room for the message's own words around the shortened value.
        EXPECT_LT(line.size(), 2 * engine::Log::kOutsideTextBytes);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

TEST_F(ParameterServiceTest, TheRemoteGapRulesTheInterstitials) {
    replies[kInterParam] = {200, Value(kInterParam, "\"5\""), false};
    replies[kMessageParam] = {200, Value(kMessageParam, "\"8\""), false};
    UseService();
    MakeAdsHub();
    ASSERT_TRUE(BothAnswered());
    ads().PlayInterstitialAds("game_jl", {}, true);
    Seconds(1.5);
    Send(DorvikInterVideo::kObjectName, "OnAdClose");
    // 4 s after the close is inside the remote gap of 5 s, and 5.5 s is past it. With the default
    // of 30 s the second request would be refused too.
    Seconds(4);
    ads().PlayInterstitialAds("game_jl", {}, true);
    EXPECT_FALSE(inter().IsShowingAds);
    Seconds(1.5);
    ads().PlayInterstitialAds("game_jl", {}, true);
    EXPECT_TRUE(inter().IsShowingAds);
}

TEST_F(ParameterServiceTest, WithoutAServiceNothingIsAskedAndOneLineSaysSo) {
    MakeAdsHub();
    Seconds(5);
    EXPECT_EQ(Asked(kInterParam) + Asked(kMessageParam), 0);
    EXPECT_FLOAT_EQ(DorvikInterVideo::interval, 30);
    EXPECT_FLOAT_EQ(DorvikMessageAD::intervalTM, 30);
    // Two gaps keep their defaults, yet they must share one line, so the lines are counted and not
    // just searched for.
    const long lines = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
        return line.find("parameter service") != std::string::npos;
    });
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(
        log.Contains("info: [ads] no parameter service is set: the interstitial gap and the bottom message "
                     "advertisement's wait stay 30 s"));
}

} // namespace
} // namespace Zor
