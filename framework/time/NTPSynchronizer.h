#pragma once

#include "framework/time/DateTime.h"
#include "framework/time/NTPSynchronizerState.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {
class UdpSocket;
}

namespace Framework {

// One SNTP client: an exchange with the time server, on a worker thread or on the calling thread.
class NTPSynchronizer {
public:
    using EndCallback = std::function<void()>;
    using WorkCallback = std::function<void(bool ok, const DateTime& time)>;

    NTPSynchronizer();
    // Ends a running exchange and waits for its thread.
    ~NTPSynchronizer();
    NTPSynchronizer(const NTPSynchronizer&) = delete;
    NTPSynchronizer& operator=(const NTPSynchronizer&) = delete;

    // The time server's host name, a setting.
    static std::string S_TimeServerUrl();

    // Starts one exchange on a worker thread unless one is Working or the network is unreachable
    // (the state then says NetNotReachable); in those two cases endCallback runs at once, otherwise
    // on the worker when it ends.
    void DoWorkWithThread(EndCallback endCallback);
    // One exchange on the calling thread, blocking it up to the receive time-out; the state is left alone.
    void DoWork(const WorkCallback& callback);
    // Closes the socket of a running exchange, which ends it at once, and waits for its thread.
    void UnInit();
    // Reverses the byte order of the low 32 bits.
    static uint32_t SwapEndian(uint64_t x);

    // The hand-over to the main thread: the worker writes RspUTCDT first and publishes this last.
    std::atomic<NTPSynchronizerState> CurState{NTPSynchronizerState::None};
    // The time read from the last reply, UTC.
    DateTime RspUTCDT;

private:
    struct TimeServer {
        std::string host;
        uint16_t port = 0;
        std::chrono::milliseconds timeout{0};
    };

    // Read on the starting thread, so the worker never touches the settings.
    static TimeServer ReadTimeServer();
    void WorkSession(TimeServer server);
    // One request and reply; on success RspUTCDT holds the reply's transmit time.
    bool Exchange(const TimeServer& server, std::string& error);
    uint32_t ReadBigEndian(size_t offset) const;

    // The request, then the reply.
    std::array<uint8_t, 48> _ntpData{};
    // Guards _workSocket and _abandoned between the exchange and UnInit.
    std::mutex _socketMutex;
    // The socket of the exchange in progress.
    std::unique_ptr<engine::UdpSocket> _workSocket;
    // Set by UnInit: an exchange not yet connected never starts.
    bool _abandoned = false;
    // The thread of the threaded exchange, joined before the next one starts.
    std::thread _workThread;
    // Called by the worker at the end.
    EndCallback _endHandler;
};

} // namespace Framework
