/*
 * Runs the network time manager against a loopback server, with a replaced device clock set years
 * away from the server's time, so a result shows which clock it came from. DoSyncSession blocks
 * and reports through its callback, while StartSync leaves the exchange to a worker whose outcome
 * is taken up by a later frame and passed to the heartbeat handlers. The threaded tests therefore
 * pump frames until an effect shows. TearDown removes the settings, the network override and the
 * clock, which would otherwise reach later tests.
 */
#include "framework/time/NTPMgr.h"
#include "framework/time/NTPUtil.h"
#include "framework/time/TimeMgr.h"

#include "engine/core/Settings.h"
#include "engine/net/Network.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/net/FramePump.h"
#include "tests/framework/time/LoopbackSntpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace Framework;
using Reply = LoopbackSntpServer::Reply;

namespace {

// 0xE5F0BF00 is 3857760000 seconds since 1900; less the 2208988800 seconds from 1900 to 1970 this
// gives 1648771200. The 250 ms of kVectorTime are lost in whole seconds.
constexpr int64_t kVectorUnixSeconds = 1648771200;
const DateTime kVectorTime = DateTime::FromParts(2022, 4, 1, 0, 0, 0, 250, DateTimeKind::Utc);
const DateTime kDeviceTime = DateTime::FromParts(2030, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
constexpr const char* kPollFailure = "error: =============>同步网络时间Failed<===============";

class NTPMgrTest : public ::testing::Test {
public:
    // Public because the test classes derive from this fixture and name the handler as
    // &NTPMgrTest::OnBeat, which protected access would not allow.
    void OnBeat(int64_t curSvrTSec) {
        ++beats;
        lastBeat = curSvrTSec;
    }

protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Settings::SetString(engine::Settings::TimeServer, "127.0.0.1");
        engine::Settings::SetInt(engine::Settings::TimeServerPort, server.port());
        // Short, so that the tests with a silent server don't wait long for their failure.
        engine::Settings::SetInt(engine::Settings::TimeServerTimeoutMs, 200);
        engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Reads deviceTime at each call, so a test moves the device clock by assigning to that
        // member.
        DateTime::SetDeviceClock([this] { return deviceTime.Ticks(); });
        ntp = engine::GameObject::Create("Main")->AddComponent<NTPMgr>();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Settings::Reset();
        engine::Network::SetReachabilityOverride(std::nullopt);
        // The clock function captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        DateTime::SetDeviceClock({});
    }

    LogCapture log;
    LoopbackSntpServer server;
    DateTime deviceTime = kDeviceTime;
    NTPMgr* ntp = nullptr;
    int beats = 0;
    int64_t lastBeat = 0;
};

TEST_F(NTPMgrTest, BlockingSessionStoresTheReplysTransmitTime) {
    std::optional<bool> outcome;
    ntp->DoSyncSession([&](bool ok) { outcome = ok; });
    ASSERT_EQ(outcome, true);
    std::vector<uint8_t> request = server.lastRequest();
    ASSERT_EQ(request.size(), 48u);
    // Binary 00 011 011: version 3, mode 3, which is a client's request.
    EXPECT_EQ(request[0], 0x1B);
    EXPECT_EQ(ntp->GetCurNTPDateTime(), kVectorTime);
    EXPECT_EQ(NTPUtil::CaculateTimeStampSec(kVectorTime), kVectorUnixSeconds);
    EXPECT_EQ(ntp->GetCurNTPTimeStampSec(), kVectorUnixSeconds);
    // The flag chooses between network time and the device clock. The two differ by eight years
    // here, so a mix-up can't pass unnoticed.
    EXPECT_EQ(TimeMgr::GetCurrentTimeUTC(true), kVectorTime);
    EXPECT_EQ(TimeMgr::GetCurrentTimeUTC(false), kDeviceTime);
    // The blocking session reports through its callback and raises no heartbeat.
    EXPECT_EQ(beats, 0);
}

// A server reply whose transmit time is these whole seconds (and no fraction).
std::string ReplyAt(uint32_t seconds) {
    std::string reply(48, '\0');
    reply[0] = 0x1C;
    for (int i = 0; i < 4; ++i) {
        // Writes the highest byte first: 0xE5F0BF00 becomes E5, F0, BF, 00 in bytes 40 to 43.
        reply[40 + i] = static_cast<char>(seconds >> (24 - 8 * i));
    }
    return reply;
}

// The seconds counter wraps in 2036: a count with its top bit clear is read as after the wrap.
TEST_F(NTPMgrTest, TimesPastTheCountersWrapIn2036AreReadInTheNextEra) {
    struct Case {
        uint32_t seconds;
        DateTime time;
    };
    // The rows stand on both sides of the two borders. 0x80000000 has its top bit set and counts
    // from 1900, giving 1968. 0xFFFFFFFF is one second before the wrap at 06:28:16, and 0x00000001
    // is read as 2^32 + 1, one second after it.
    const Case cases[] = {
        {0x8000'0000u, DateTime::FromParts(1968, 1, 20, 3, 14, 8, 0, DateTimeKind::Utc)},
        {0xE5F0'BF00u, DateTime::FromParts(2022, 4, 1, 0, 0, 0, 0, DateTimeKind::Utc)},
        {0xFFFF'FFFFu, DateTime::FromParts(2036, 2, 7, 6, 28, 15, 0, DateTimeKind::Utc)},
        {0x0000'0001u, DateTime::FromParts(2036, 2, 7, 6, 28, 17, 0, DateTimeKind::Utc)},
        {0x7FFF'FFFFu, DateTime::FromParts(2104, 2, 26, 9, 42, 23, 0, DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        server.SetCustomReply(ReplyAt(c.seconds));
        std::optional<bool> outcome;
        ntp->DoSyncSession([&](bool ok) { outcome = ok; });
        EXPECT_EQ(outcome, true) << c.seconds;
        EXPECT_EQ(ntp->GetCurNTPDateTime(), c.time) << c.seconds;
    }
}

TEST_F(NTPMgrTest, NetworkTimeAdvancesWithTimeSinceStartNotWithTheDeviceClock) {
    EXPECT_EQ(ntp->GetCurNTPTimeStampSec(), NTPUtil::CaculateTimeStampSec(kDeviceTime)) << "before any sync";
    ntp->DoSyncSession([](bool) {});
    // The second argument moves the time since start by ten seconds, apart from the short frame
    // step.
    engine::Runtime::Get().Frame(1.0f / 60.0f, 10.0);
    // Setting the device clock back by a day must not show in the network time.
    deviceTime = deviceTime.AddSeconds(-86400);
    EXPECT_EQ(ntp->GetCurNTPTimeStampSec(), kVectorUnixSeconds + 10);
    EXPECT_EQ(ntp->GetCurNTPDateTime(), kVectorTime.AddSeconds(10));
    // The five seconds are added on top of the ten that have passed, which makes 15.
    ntp->AddSvrTime(5);
    EXPECT_EQ(ntp->GetCurNTPTimeStampSec(), kVectorUnixSeconds + 15);
}

TEST_F(NTPMgrTest, RepliesWithoutATimeAndSilenceFailAndKeepTheDeviceClock) {
    // No exchange has succeeded before these, so each failure must leave network time falling back
    // to the device clock. The all-zero reply has the full 48 bytes and is still refused.
    for (Reply reply : {Reply::Short, Reply::Zero, Reply::Silent}) {
        server.reply = reply;
        std::optional<bool> outcome;
        ntp->DoSyncSession([&](bool ok) { outcome = ok; });
        EXPECT_EQ(outcome, false) << static_cast<int>(reply);
        EXPECT_EQ(TimeMgr::GetCurrentTimeUTC(true), kDeviceTime) << static_cast<int>(reply);
    }
    EXPECT_TRUE(log.Contains("error: NTPSynchronizer Exception!"));
}

TEST_F(NTPMgrTest, ThreadedSyncIsTakenUpByTheFramePollAndRaisesTheHeartbeat) {
    ntp->AddHearbeatCallBack(Bind<&NTPMgrTest::OnBeat>(this));
    ntp->StartSync();
    // Comes while the first exchange is still under way.
    ntp->StartSync();
    ASSERT_TRUE(PumpFramesUntil([&] { return beats > 0; }));
    EXPECT_EQ(lastBeat, kVectorUnixSeconds);
    EXPECT_EQ(ntp->GetCurNTPTimeStampSec(), kVectorUnixSeconds);
    EXPECT_EQ(server.requests, 1) << "a second start while working starts nothing";

    // Lets two more seconds pass before a new exchange is begun, now that the first has been taken
    // up.
    engine::Runtime::Get().Frame(1.0f / 60.0f, 2.0);
    ntp->StartSync();
    ASSERT_TRUE(PumpFramesUntil([&] { return beats > 1; }));
    EXPECT_EQ(server.requests, 2) << "a finished exchange can be followed by another";
    EXPECT_FALSE(log.Contains("error"));
}

TEST_F(NTPMgrTest, HeartbeatSubscriptionsLeaveByHandlerIdentity) {
    NTPHeartbeatCallBack handler = Bind<&NTPMgrTest::OnBeat>(this);
    ntp->AddHearbeatCallBack(handler);
    ntp->AddHearbeatCallBack(handler);
    // A freshly made handler for the same method and object counts as equal to the stored ones. It
    // takes away one of the two subscriptions, so the sync below raises one beat, not two or none.
    ntp->RemoveHearbeatCallBack(Bind<&NTPMgrTest::OnBeat>(this));
    ntp->StartSync();
    ASSERT_TRUE(PumpFramesUntil([&] { return beats > 0; }));
    // A further frame shows that one finished sync isn't reported twice.
    engine::Runtime::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(beats, 1);
}

TEST_F(NTPMgrTest, ThreadedFailureIsLoggedByThePollAndKeepsTheDeviceClock) {
    server.reply = Reply::Silent;
    ntp->StartSync();
    // Two messages are expected: the worker's own time-out and the one the frame poll writes when
    // it finds the failure.
    ASSERT_TRUE(PumpFramesUntil([&] { return log.Contains(kPollFailure); }));
    EXPECT_TRUE(log.Contains("error: NTPSynchronizer Exception! receive timed out"));
    EXPECT_EQ(TimeMgr::GetCurrentTimeUTC(true), kDeviceTime);
}

TEST_F(NTPMgrTest, NoNetworkStartsNoExchangeAndTheNextPollLogsTheFailure) {
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    ntp->StartSync();
    // One frame is enough, since there is no exchange to wait for.
    engine::Runtime::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains(kPollFailure));
    EXPECT_EQ(server.requests, 0);
}

TEST_F(NTPMgrTest, DestroyingTheManagerDuringASyncClosesTheSocketAndJoinsTheWorker) {
    server.reply = Reply::Silent;
    // With a minute to wait, a quick end of the test can't come from the time-out.
    engine::Settings::SetInt(engine::Settings::TimeServerTimeoutMs, 60000);
    ntp->StartSync();
    // Waits until the server has the request, so that the manager is destroyed in the middle of an
    // exchange.
    ASSERT_TRUE(PumpFramesUntil([&] { return server.requests > 0; }));
    engine::Destroy(ntp->gameObject());
    engine::Runtime::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(NTPMgr::instance, nullptr);
    EXPECT_FALSE(log.Contains("receive timed out")) << "the close ends the wait, not the time-out";
    EXPECT_FALSE(log.Contains("error"));
}

TEST_F(NTPMgrTest, LocalZoneTimesFollowTheDevicesZone) {
    const char* savedZone = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable. The zone string set next has the POSIX sign, where -8 means eight hours ahead of
    // UTC.
    std::string saved = savedZone ? savedZone : "";
    ::setenv("TZ", "<+08>-8", 1);
    ::tzset();
    ntp->DoSyncSession([](bool) {});
    DateTime local = ntp->GetNTPDateTimeLocalZone();
    // Midnight UTC is 08:00 in this zone.
    EXPECT_EQ(local.Hour(), 8);
    // The local stamp is itself shifted by the zone, 8 * 3600 = 28800 seconds more than the UTC
    // one.
    EXPECT_EQ(ntp->GetNTPTimeStampSecLocalZone(), kVectorUnixSeconds + 8 * 3600);
    // From 08:00:00.250 to local midnight is 15:59:59.750; the fraction is dropped.
    EXPECT_EQ(ntp->GetNTPDateTimeLocalZoneAmSpanStr(), "15:59:59");
    EXPECT_EQ(ntp->GetNTPDateTimeLocalZoneAmSpanSec(), 60);
    if (savedZone) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

} // namespace
