/*
 * Exercises HttpHelper's Get and Post coroutines and the direct call GetSelfIP against an HTTP
 * server on the loopback address. A request test starts the coroutine on a host component, pumps
 * frames until the callback has filled an optional, then checks the outcome, the number of
 * attempts and the log. The fixture's fields steer what the routes answer and record what they
 * received, so a test sets them before it starts a request.
 */
#include "framework/net/HttpHelper.h"

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/net/FramePump.h"
#include "tests/engine/net/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Framework;

namespace {

class Host : public engine::Behaviour {};

class HttpHelperTest : public ::testing::Test {
protected:
    // The runtime is reset before the host is created, so each test begins with a fresh scene. The
    // routes are in place before the server starts to accept requests.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Settings::SetInt(engine::Settings::HttpConnectTimeoutMs, 200);
        engine::Settings::SetInt(engine::Settings::HttpReadTimeoutMs, 200);
        host = engine::GameObject::Create("host")->AddComponent<Host>();
        httplib::Server& routes = server.server();
        // Counts first, then compares: with failuresBeforeSuccess at 2, attempts 1 and 2 get
        // status 500 and attempt 3 gets the bytes.
        routes.Get("/flaky", [this](const httplib::Request&, httplib::Response& res) {
            if (++attempts <= failuresBeforeSuccess) {
                res.status = 500;
                return;
            }
            // The length is given because the first byte is zero; built from the literal alone,
            // the string would be empty.
            res.set_content(std::string("\x00\x7F\xFF", 3), "application/octet-stream");
        });
        routes.Post("/post", [this](const httplib::Request& req, httplib::Response& res) {
            ++attempts;
            postedType = req.get_header_value("Content-Type");
            res.status = postStatus;
            res.set_content(postReply, "text/plain");
        });
        // The line feed at the end is what GetSelfIP has to strip.
        routes.Get("/ip", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("203.0.113.7\n", "text/plain");
        });
        server.Start();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Settings::Reset();
    }

    Host* host = nullptr;
    LoopbackHttpServer server;
    // Atomic because the route handlers count on the server's threads while the test reads on its
    // own.
    std::atomic<int> attempts{0};
    int failuresBeforeSuccess = 0;
    int postStatus = 200;
    std::string postReply;
    std::string postedType;
};

TEST_F(HttpHelperTest, GetRetriesAfterHttpErrorsAndHandsBackTheBytes) {
    LogCapture log;
    failuresBeforeSuccess = 2;
    // The outer optional tells whether the callback ran, the inner one whether it brought a body.
    // A single optional could not tell a failed download from one still running.
    std::optional<std::optional<HttpHelper::Bytes>> result;
    host->StartCoroutine(HttpHelper::Get(
        server.Url("/flaky"), 5, [&](std::optional<HttpHelper::Bytes> body) { result = std::move(body); }));
    ASSERT_TRUE(PumpFramesUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, (HttpHelper::Bytes{0x00, 0x7F, 0xFF}));
    EXPECT_EQ(attempts, 3);
    EXPECT_TRUE(log.Contains("error: Download version config failed, [url]" + server.Url("/flaky") +
                             "   [error]HTTP/1.1 500 Internal Server Error"));
}

TEST_F(HttpHelperTest, GetMakesRetryTimesPlusOneAttemptsThenCallsBackWithNothing) {
    LogCapture log;
    // Far more failures than either pass makes attempts, so no request succeeds.
    failuresBeforeSuccess = 1000;
    for (int retryTimes : {0, 2}) {
        // Both passes share the fixture's counter, so it starts again from zero.
        attempts = 0;
        std::optional<std::optional<std::string>> result;
        double calledAt = 0;
        // Engine time is taken before the start and again in the callback. With retryTimes 2 there
        // are 3 attempts, so at least 3 * 0.5 = 1.5 seconds must lie between them; with 0 there is
        // still one pause of 0.5.
        double startedAt = engine::Time::time();
        host->StartCoroutine(
            HttpHelper::Get(server.Url("/flaky"), retryTimes, [&](std::optional<std::string> text) {
                result = std::move(text);
                calledAt = engine::Time::time();
            }));
        ASSERT_TRUE(PumpFramesUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(result->has_value()) << retryTimes;
        EXPECT_EQ(attempts, retryTimes + 1);
        EXPECT_GE(calledAt - startedAt, 0.5 * (retryTimes + 1)) << "a pause follows every failed attempt";
    }
    EXPECT_TRUE(log.Contains("error: Download version config failed HTTP/1.1 500"));
}

TEST_F(HttpHelperTest, NegativeRetryTimesCallsBackAtOnceWithoutARequest) {
    bool called = false;
    // No frames are pumped here: the callback has to run inside StartCoroutine itself, or the
    // check below fails.
    host->StartCoroutine(HttpHelper::Get(server.Url("/flaky"), -1, [&](std::optional<std::string> text) {
        called = true;
        EXPECT_FALSE(text);
    }));
    EXPECT_TRUE(called);
    EXPECT_EQ(attempts, 0);
}

TEST_F(HttpHelperTest, GetOfAnUnreachableServerFailsAsANetworkError) {
    LogCapture log;
    std::optional<std::optional<std::string>> result;
    // Nothing is expected to listen on port 1, so the connection itself fails and there is no HTTP
    // status to report. Zero retries keep it to one attempt.
    host->StartCoroutine(HttpHelper::Get("http://127.0.0.1:1/", 0,
                                         [&](std::optional<std::string> text) { result = std::move(text); }));
    ASSERT_TRUE(PumpFramesUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
    EXPECT_TRUE(log.Contains("Download version config failed Connection"));
}

struct PostCase {
    int status;
    std::string reply;
    bool success;
    // What the callback should receive: the reply on success, the status line on failure.
    std::string text;
};

TEST_F(HttpHelperTest, PostSendsJsonAndReportsTheOutcome) {
    // An empty reply with status 200 still counts as success, and the body sent along with a 500
    // is dropped in favour of the status line.
    const PostCase cases[] = {
        {200, "{\"ok\":1}", true, "{\"ok\":1}"},
        {200, "", true, ""},
        {500, "ignored", false, "HTTP/1.1 500 Internal Server Error"},
    };
    for (const PostCase& expected : cases) {
        LogCapture log;
        postStatus = expected.status;
        postReply = expected.reply;
        std::optional<std::pair<bool, std::string>> result;
        host->StartCoroutine(
            HttpHelper::Post(server.Url("/post"), "{\"名字\":\"值\"}", [&](bool ok, std::string text) {
                result = {ok, std::move(text)};
            }));
        ASSERT_TRUE(PumpFramesUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, std::pair(expected.success, expected.text)) << expected.status;
        EXPECT_EQ(postedType, "application/json;charset=UTF-8");
        // The equality checks both directions: a failure must log its status line, and a success
        // must log no such entry.
        EXPECT_EQ(log.Contains("info: http error " + expected.text), !expected.success);
    }
}

TEST_F(HttpHelperTest, GetSelfIPReturnsTheEchoWithoutLineFeedsOrEmptyOnFailure) {
    // The address comes from the settings and the result is returned directly, so no coroutine or
    // frame pumping is involved.
    engine::Settings::SetString(engine::Settings::IpEchoUrl, server.Url("/ip"));
    EXPECT_EQ(HttpHelper::GetSelfIP(2), "203.0.113.7");

    LogCapture log;
    engine::Settings::SetString(engine::Settings::IpEchoUrl, "http://127.0.0.1:1/");
    EXPECT_EQ(HttpHelper::GetSelfIP(2), "");
    EXPECT_TRUE(log.Contains("GetSelfIP failed"));
}

} // namespace
