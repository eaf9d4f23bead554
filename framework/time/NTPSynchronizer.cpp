/*
 * Asks a time server for the time over UDP and turns the reply's transmit time into a UTC
 * DateTime. DoWorkWithThread and DoWork both go through Exchange, the first on a worker that
 * publishes its outcome in CurState, the second on the caller's thread with a callback. Exchange
 * and UnInit share the socket and the abandoned flag under one mutex, so that another thread can
 * end a blocked receive. RspUTCDT may be read after a threaded exchange only once CurState shows
 * Succeed.
 */
#include "framework/time/NTPSynchronizer.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HostLookup.h"
#include "engine/net/Network.h"
#include "engine/net/UdpSocket.h"

#include <bit>
#include <cstring>

namespace Framework {

namespace {

// Leap indicator 0, version 3, mode 3 (client).
constexpr uint8_t kClientRequest = 0x1B;
// Byte offsets of the two 32-bit halves of the transmit time: whole seconds, then the fraction.
constexpr size_t kTransmitSeconds = 40;
constexpr size_t kTransmitFraction = 44;
// 1900-01-01, which is 25,567 days before the 1970 epoch.
constexpr DateTime kNtpEra{693'595 * DateTime::TicksPerDay, DateTimeKind::Utc};
// The 32-bit seconds count from 1900 wrap on 2036-02-07 06:28:16 UTC. A count with its top bit clear is
// taken as counted from the wrap (RFC 4330's rule), which reads every time from 1968 to 2104 right.
constexpr uint32_t kEraTopBit = 0x8000'0000u;
// Exactly 2^32 seconds after the first era, where the count starts again from 0.
constexpr DateTime kNextNtpEra{
    693'595 * DateTime::TicksPerDay + (int64_t{1} << 32) * DateTime::TicksPerSecond, DateTimeKind::Utc};

} // namespace

NTPSynchronizer::NTPSynchronizer() = default;

NTPSynchronizer::~NTPSynchronizer() {
    // A std::thread destroyed while still joinable terminates the program, so the worker is joined
    // first.
    UnInit();
}

std::string NTPSynchronizer::S_TimeServerUrl() {
    return engine::Settings::GetString(engine::Settings::TimeServer);
}

NTPSynchronizer::TimeServer NTPSynchronizer::ReadTimeServer() {
    return {S_TimeServerUrl(),
            static_cast<uint16_t>(engine::Settings::GetInt(engine::Settings::TimeServerPort)),
            std::chrono::milliseconds(engine::Settings::GetInt(engine::Settings::TimeServerTimeoutMs))};
}

void NTPSynchronizer::DoWorkWithThread(EndCallback endCallback) {
    // Only Working holds a new exchange back; a result nobody has taken up yet is simply replaced.
    if (CurState.load(std::memory_order_acquire) == NTPSynchronizerState::Working) {
        if (endCallback) {
            endCallback();
        }
        return;
    }
    CurState.store(NTPSynchronizerState::Working, std::memory_order_relaxed);
    if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) {
        CurState.store(NTPSynchronizerState::NetNotReachable, std::memory_order_release);
        if (endCallback) {
            endCallback();
        }
        return;
    }
    // The previous worker has published its result; it may still be finishing its last steps.
    if (_workThread.joinable()) {
        // Assigning over a joinable std::thread would terminate the program.
        _workThread.join();
    }
    {
        std::lock_guard lock(_socketMutex);
        // Cleared after the join, so an earlier worker cannot miss that it was abandoned.
        _abandoned = false;
    }
    // Stored before the thread starts, which makes it visible to the worker without a lock.
    _endHandler = std::move(endCallback);
    _workThread = std::thread(&NTPSynchronizer::WorkSession, this, ReadTimeServer());
}

void NTPSynchronizer::WorkSession(TimeServer server) {
    std::string error;
    bool ok = Exchange(server, error);
    bool abandoned = false;
    {
        std::lock_guard lock(_socketMutex);
        abandoned = _abandoned;
    }
    // A failure brought about by UnInit is expected and is not logged.
    if (!ok && !abandoned) {
        engine::Log::Error("NTPSynchronizer Exception! " + error);
    }
    // Release makes the RspUTCDT written in Exchange visible to whoever reads this state with
    // acquire.
    CurState.store(ok ? NTPSynchronizerState::Succeed : NTPSynchronizerState::Failed,
                   std::memory_order_release);
    if (_endHandler) {
        _endHandler();
    }
}

void NTPSynchronizer::DoWork(const WorkCallback& callback) {
    {
        std::lock_guard lock(_socketMutex);
        _abandoned = false;
    }
    std::string error;
    bool ok = Exchange(ReadTimeServer(), error);
    if (!ok) {
        engine::Log::Error("NTPSynchronizer Exception!");
    }
    if (callback) {
        // After a failure the time passed is whatever RspUTCDT held before, so the callback must
        // check ok first.
        callback(ok, RspUTCDT);
    }
}

bool NTPSynchronizer::Exchange(const TimeServer& server, std::string& error) {
    // Request and reply share this buffer, so the previous reply is wiped first.
    _ntpData.fill(0);
    _ntpData[0] = kClientRequest;
    std::vector<engine::IPv4Address> addresses =
        engine::HostLookup::ResolveIPv4(server.host, error, server.timeout);
    if (addresses.empty()) {
        return false;
    }
    {
        // The flag check and the socket's creation share one lock: UnInit either sets the flag in
        // time to stop the exchange here or finds a socket to close.
        std::lock_guard lock(_socketMutex);
        if (_abandoned) {
            error = "abandoned";
            return false;
        }
        _workSocket = std::make_unique<engine::UdpSocket>();
    }
    // The socket stays owned here; UnInit only closes it, which wakes the receive below.
    engine::UdpSocket& socket = *_workSocket;
    // The chain stops at the first step that fails, and the receive is then skipped.
    bool ok = socket.Connect(addresses.front(), server.port, error) &&
              socket.SetReceiveTimeout(server.timeout, error) && socket.Send(_ntpData, error);
    std::optional<size_t> received = ok ? socket.Receive(_ntpData, error) : std::nullopt;
    {
        // Locked so that UnInit cannot be closing the socket while it is destroyed.
        std::lock_guard lock(_socketMutex);
        _workSocket.reset();
    }
    if (!received) {
        return false;
    }
    // A reply too short to hold a transmit time, or without one, carries no time.
    if (*received < _ntpData.size() || ReadBigEndian(kTransmitSeconds) == 0) {
        error = "NTPSynchronizer Recv Error";
        return false;
    }
    uint32_t seconds = ReadBigEndian(kTransmitSeconds);
    uint32_t fraction = ReadBigEndian(kTransmitFraction);
    // The fraction counts 1/2^32 seconds: 0x80000000 * 1000 >> 32 is 500 ms. The 64-bit width
    // keeps both products from overflowing.
    uint64_t milliseconds = uint64_t{seconds} * 1000 + ((uint64_t{fraction} * 1000) >> 32);
    // A count of 2,208,988,800 has its top bit set and reads as 1970-01-01; a count of 1 reads as
    // 2036-02-07 06:28:17.
    const DateTime& era = (seconds & kEraTopBit) != 0 ? kNtpEra : kNextNtpEra;
    RspUTCDT = era.AddMilliseconds(static_cast<int64_t>(milliseconds));
    return true;
}

// Copied bytewise because the offset need not suit a direct 32-bit read; four bytes must remain
// from it. Bytes 00 00 00 05 load as 0x05000000 on a little-endian machine and swap to 5.
uint32_t NTPSynchronizer::ReadBigEndian(size_t offset) const {
    uint32_t raw = 0;
    std::memcpy(&raw, _ntpData.data() + offset, sizeof raw);
    return std::endian::native == std::endian::little ? SwapEndian(raw) : raw;
}

// 0x11223344 becomes 0x44332211.
uint32_t NTPSynchronizer::SwapEndian(uint64_t x) {
    return static_cast<uint32_t>(((x & 0x000000FF) << 24) | ((x & 0x0000FF00) << 8) |
                                 ((x & 0x00FF0000) >> 8) | ((x & 0xFF000000) >> 24));
}

void NTPSynchronizer::UnInit() {
    {
        std::lock_guard lock(_socketMutex);
        _abandoned = true;
        if (_workSocket) {
            _workSocket->Close();
        }
    }
    if (_workThread.joinable()) {
        // Joined outside the lock, because the worker takes the same mutex on its way out and
        // would otherwise never finish. During the host lookup there is no socket to close, so the
        // wait lasts until the lookup returns.
        _workThread.join();
    }
}

} // namespace Framework
