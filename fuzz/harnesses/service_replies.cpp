#include "FuzzSupport.h"

#include "services/ads/IntervalRsp.h"
#include "services/realname/RealNameCBData.h"
#include "services/realname/RealNameInfoCBData.h"
#include "services/sdk/SwitchStateRsp.h"

#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace {

// A server on 127.0.0.1 that answers each connection with the same raw bytes, whatever was asked,
// then closes it: the reply as the service's socket carries it, status line and headers included.
class RawReplyServer {
public:
    RawReplyServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawReplyServer() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }

    int port() const { return port_; }
    void SetReply(std::string_view bytes) {
        std::lock_guard lock(mutex_);
        reply_.assign(bytes);
    }

private:
    void Serve() {
        while (!stop_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            char request[4096];
            ::recv(client, request, sizeof request, 0);
            std::string reply;
            {
                std::lock_guard lock(mutex_);
                reply = reply_;
            }
            for (size_t sent = 0; sent < reply.size();) {
                const ssize_t written =
                    ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (written <= 0) {
                    break;
                }
                sent += static_cast<size_t>(written);
            }
            ::shutdown(client, SHUT_RDWR);
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string reply_;
    std::thread thread_;
};

} // namespace

// The first byte picks the service, the rest is its reply: the login switch's, the parameter
// service's, the real-name service's to a verification and to a status request (each read as the
// game reads the body), or the whole HTTP reply to the maker's analytics client's post, read by the
// HTTP client with the services' deadline and size limit.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    if (size == 0) {
        return 0;
    }
    const std::string_view reply = fuzz::Text(data + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        Zor::SwitchStateRsp::Parse(reply);
        break;
    case 1:
        Zor::IntervalRsp::SecondsIn(std::string(reply), "ads_inter_interval");
        break;
    case 2:
        if (std::optional<Zor::RealNameCBData> verified = Zor::RealNameCBData::Parse(reply)) {
            verified->CodeValue();
        }
        break;
    case 3:
        Zor::RealNameInfoCBData::Parse(reply);
        break;
    default: {
        static RawReplyServer server;
        server.SetReply(reply);
        engine::Settings::SetInt(engine::Settings::HttpReadTimeoutMs, 200);
        engine::Settings::SetInt(engine::Settings::HttpConnectTimeoutMs, 200);
        engine::Settings::SetInt(engine::Settings::HttpDeadlineMs, 1000);
        // Small enough that inputs reach past it.
        engine::Settings::SetInt(engine::Settings::HttpMaxReplyBytes, 4096);
        engine::HttpClient::Send(engine::HttpRequest::Post(
            "http://127.0.0.1:" + std::to_string(server.port()) + "/log/event", "{}", "application/json"));
        break;
    }
    }
    return 0;
}
