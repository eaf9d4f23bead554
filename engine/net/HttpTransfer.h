#pragma once

#include "engine/net/HeaderLimit.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <atomic>
#include <memory>

namespace httplib {
class ClientImpl;
class SSLClient;
}

namespace engine {

// One request on its own connection: runs it to the end on the calling thread; another thread may
// abort it, which ends it as a network error.
class HttpTransfer {
public:
    explicit HttpTransfer(const HttpRequest& request);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    HttpResponse Run();
    void Abort();

    // Builds the HTTP library's lazily made statics (its URL pattern) on the calling thread. Called
    // before the first worker starts, they outlive the workers, which are joined at exit; made first
    // on a worker they would be destroyed at exit while a worker may still be using them.
    static void PrepareLibrary();

private:
    HttpResponse NetworkFailure(std::string error) const;

    // The request as given.
    const HttpRequest& request_;
    // What the reply sends before its body, counted by the connection.
    HeaderLimit headerLimit_;
    // The connection, or null when the URL is unusable.
    std::unique_ptr<httplib::ClientImpl> client_;
    // The same connection when it is HTTPS, else null.
    httplib::SSLClient* tls_ = nullptr;
    // Path and query of the URL.
    std::string target_;
    // Why the URL is unusable, when it is.
    std::string urlProblem_;
    // Set by Abort; a transfer aborted before it starts never connects.
    std::atomic<bool> aborted_{false};
};

} // namespace engine
