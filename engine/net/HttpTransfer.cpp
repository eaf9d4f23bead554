/*
 * Carries one HTTP or HTTPS request from URL to response. The constructor parses the URL and sets
 * up a client without connecting; Run sends the request, collects the body under its limit and
 * turns the outcome into a response. Abort and the deadline thread both end a blocked send by
 * stopping the client, and each first sets a flag from which Run tells the cause. The request is
 * held by reference, so it must outlive the transfer.
 */
#include "engine/net/HttpTransfer.h"

#include "engine/core/Log.h"
#include "engine/net/Deadline.h"
#include "engine/net/HeaderCappedClient.h"
#include "engine/net/Url.h"

#include <filesystem>

#include <httplib.h>
#include <openssl/x509.h>

namespace engine {

namespace {

// Debian's bundle of the system's trusted certificate authorities and its hashed folder.
constexpr const char* kSystemCaFile = "/etc/ssl/certs/ca-certificates.crt";
constexpr const char* kSystemCaFolder = "/etc/ssl/certs";

// The reason phrase is the server's text, which the error goes on to the log with.
std::string StatusLine(const httplib::Response& response) {
    std::string line = "HTTP/1.1 " + std::to_string(response.status);
    if (!response.reason.empty()) {
        line += ' ';
        line += Log::OutsideText(response.reason);
    }
    return line;
}

} // namespace

HttpTransfer::HttpTransfer(const HttpRequest& request)
    : request_(request), headerLimit_(request.maxHeaderBytes) {
    std::optional<Url> url = Url::Parse(request.url);
    if (!url) {
        urlProblem_ = "not an http or https URL";
        return;
    }
    target_ = url->pathAndQuery;
    std::string host = url->host;
    // An IPv6 host loses its URL brackets: "[::1]" has 5 characters, and the 3 from index 1 give
    // "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    if (url->scheme == "https") {
        auto tls = std::make_unique<httplib::SSLClient>(host, url->port);
        // Taken before ownership moves to client_, whose type does not offer the TLS calls needed
        // later.
        tls_ = tls.get();
        // Installed before any connection exists, so that the first handshake is already counted.
        headerLimit_.CountTlsReads(tls->ssl_context());
        client_ = std::move(tls);
    } else {
        client_ = std::make_unique<HeaderCappedClient>(host, url->port, headerLimit_);
    }
    client_->set_connection_timeout(request.connectTimeout);
    client_->set_read_timeout(request.readTimeout);
    client_->set_write_timeout(request.readTimeout);
    client_->set_follow_location(true);
    client_->enable_server_certificate_verification(true);
    std::error_code ignored;
    if (std::filesystem::exists(kSystemCaFile, ignored)) {
        client_->set_ca_cert_path(kSystemCaFile, kSystemCaFolder);
    }
}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::PrepareLibrary() {
    // Building a client from a URL runs the library's URL parsing; no request is sent, so nothing
    // connects.
    httplib::Client prepared("http://127.0.0.1");
}

HttpResponse HttpTransfer::NetworkFailure(std::string error) const {
    HttpResponse response;
    response.result = HttpResult::NetworkError;
    response.error = std::move(error);
    return response;
}

HttpResponse HttpTransfer::Run() {
    if (!client_) {
        return NetworkFailure(urlProblem_);
    }
    // Catches an abort that came before the send, when stopping the client had no connection to
    // end.
    if (aborted_.load()) {
        return NetworkFailure("aborted");
    }
    httplib::Request call;
    call.method = request_.method;
    call.path = target_;
    call.headers = httplib::Headers(request_.headers.begin(), request_.headers.end());
    if (request_.method == "POST") {
        call.body = request_.body;
        if (!request_.contentType.empty()) {
            call.headers.emplace("Content-Type", request_.contentType);
        }
    }
    std::string body;
    bool tooLong = false;
    call.content_receiver = [this, &body, &tooLong](const char* data, size_t length, uint64_t, uint64_t) {
        headerLimit_.BodyStarted();
        // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 10
        // and 8 bytes held, a piece of 3 exceeds the 2 left and is refused whole.
        tooLong = length > request_.maxBodyBytes - body.size();
        if (!tooLong) {
            body.append(data, length);
        }
        // Returning false makes the library give up the transfer, so the send below ends with an
        // error.
        return !tooLong;
    };
    std::atomic<bool> late{false};
    httplib::Result result = [&] {
        if (request_.deadline.count() <= 0) {
            return client_->send(call);
        }
        // Lives until the send has returned; its destructor then joins the thread, so neither the
        // flag nor the client is touched by it afterwards.
        const Deadline deadline(request_.deadline, [this, &late] {
            late.store(true);
            client_->stop();
        });
        return client_->send(call);
    }();
    // The transfer's own causes are tested first, because the library would report them only as a
    // general failure. An abort wins over the others when several apply.
    if (!result) {
        if (aborted_.load()) {
            return NetworkFailure("aborted");
        }
        if (tooLong) {
            return NetworkFailure("the reply is longer than " + std::to_string(request_.maxBodyBytes) +
                                  " bytes");
        }
        if (headerLimit_.exceeded()) {
            return NetworkFailure("the reply's headers are longer than " +
                                  std::to_string(headerLimit_.maxBytes()) + " bytes");
        }
        if (late.load()) {
            return NetworkFailure("no whole reply within " + std::to_string(request_.deadline.count()) +
                                  " ms");
        }
        std::string error = httplib::to_string(result.error());
        // The library's text says only that verification failed; OpenSSL's result adds the reason,
        // such as an expired certificate.
        if (result.error() == httplib::Error::SSLServerVerification && tls_ != nullptr) {
            error += ": " + std::string(X509_verify_cert_error_string(tls_->get_openssl_verify_result()));
        }
        return NetworkFailure(std::move(error));
    }
    HttpResponse response;
    response.status = result->status;
    response.body = std::move(body);
    // An error status still keeps its body, so the caller can read what the server sent with it.
    if (result->status >= 400) {
        response.result = HttpResult::HttpError;
        response.error = StatusLine(*result);
    } else {
        response.result = HttpResult::Success;
    }
    return response;
}

void HttpTransfer::Abort() {
    // Set before the stop, so that a send ended by it is reported as aborted.
    aborted_.store(true);
    if (client_) {
        client_->stop();
    }
}

} // namespace engine
