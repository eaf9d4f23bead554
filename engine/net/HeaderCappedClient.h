#pragma once

#include "engine/net/HeaderLimit.h"

#include <httplib.h>

#include <functional>
#include <string>

namespace engine {

// The HTTP library's plain-HTTP client with the bytes of each reply before its body held to a limit.
class HeaderCappedClient : public httplib::ClientImpl {
public:
    // The limit must outlive the client.
    HeaderCappedClient(const std::string& host, int port, HeaderLimit& limit);

private:
    bool process_socket(const Socket& socket, std::function<bool(httplib::Stream& stream)> callback) override;

    HeaderLimit& limit_;
};

} // namespace engine
