#include "FuzzSupport.h"

#include "framework/time/NTPSynchronizer.h"

#include "engine/core/Settings.h"
#include "tests/support/LoopbackUdpPort.h"

#include <poll.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// A time server on the loopback that answers each request with the bytes of the input under way.
class ReplyServer {
public:
    ReplyServer() : thread_([this] { Serve(); }) {}
    ~ReplyServer() {
        stop_ = true;
        thread_.join();
    }

    uint16_t port() const { return socket_.port(); }
    void SetReply(std::string_view bytes) {
        std::lock_guard lock(mutex_);
        reply_.assign(bytes);
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{socket_.fd(), POLLIN, 0};
            if (::poll(&waiting, 1, 10) <= 0) {
                continue;
            }
            char request[512];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            if (::recvfrom(socket_.fd(), request, sizeof request, 0, reinterpret_cast<sockaddr*>(&from),
                           &length) < 0) {
                continue;
            }
            std::lock_guard lock(mutex_);
            ::sendto(socket_.fd(), reply_.data(), reply_.size(), 0, reinterpret_cast<sockaddr*>(&from),
                     length);
        }
    }

    LoopbackUdpPort socket_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string reply_;
    std::thread thread_;
};

} // namespace

// The input is the time server's reply to one exchange.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static ReplyServer server;
    engine::Settings::SetString(engine::Settings::TimeServer, "127.0.0.1");
    engine::Settings::SetInt(engine::Settings::TimeServerPort, server.port());
    engine::Settings::SetInt(engine::Settings::TimeServerTimeoutMs, 1000);
    server.SetReply(fuzz::Text(data, size));
    Framework::NTPSynchronizer synchronizer;
    synchronizer.DoWork([](bool, const Framework::DateTime&) {});
    return 0;
}
