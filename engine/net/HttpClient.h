#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <memory>

namespace engine {

class HttpOperation;

// HTTP and HTTPS requests. TLS certificates are verified against the system's trusted authorities;
// redirects are followed.
class HttpClient {
public:
    // Blocks the calling thread until the request ends (at most about its time-outs).
    static HttpResponse Send(const HttpRequest& request);
    // Main thread: runs the request on a worker thread; the operation completes on the main thread at
    // the start of a later frame.
    static std::shared_ptr<HttpOperation> SendAsync(HttpRequest request);
};

} // namespace engine
