/*
 * Sends requests through HttpClient to servers on this machine and checks the result, status, body
 * and error text that come back. Ordinary replies come from routes the fixture registers before it
 * starts its server; replies an HTTP library would not write, such as endless headers, come from a
 * raw socket server. Blocking sends are checked directly, while asynchronous ones finish only as
 * the test pumps frames on its own thread. Settings and the Runtime are shared by the whole
 * process, so tests that change settings do so before building the request, and they are reset
 * afterwards.
 */
#include "engine/net/HttpClient.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpOperation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"
#include "tests/engine/net/FramePump.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/engine/net/RawReplyServer.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <thread>

using namespace engine;

namespace {

using namespace std::chrono_literals;

// Short enough that the slow route passes it many times over.
constexpr auto kTimeout = 200ms;

// Takes the request by value and returns the changed copy, so it wraps a factory call directly.
// Only the connect and read time-outs change; the deadline and the size limits stay as the factory
// set them.
HttpRequest Quick(HttpRequest request) {
    request.connectTimeout = request.readTimeout = kTimeout;
    return request;
}

class HttpClientTest : public ::testing::Test {
protected:
    // The routes are added before the server starts, and the Runtime starts fresh so that no frame
    // state carries over from an earlier test.
    void SetUp() override {
        Runtime::Reset();
        httplib::Server& routes = server.server();
        routes.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        routes.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the data begins with a zero byte: built from the bare
            // literal, the string would be empty.
            res.set_content(std::string("\x00\x01\xFF\x00", 4), "application/octet-stream");
        });
        routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Joins what arrived with bars, so one comparison covers the content type, the extra
            // header and the body.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Token") +
                                "|" + req.body,
                            "text/plain");
        });
        routes.Get("/status500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        routes.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Sleeps 600 ms against a read time-out of 200 ms, and sends nothing until the handler
            // returns.
            std::this_thread::sleep_for(kTimeout * 3);
            res.set_content("late", "text/plain");
        });
        routes.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            // Promises 100 bytes, writes 10 and then returns false, which makes the server give up
            // the reply: the client holds a valid status and part of a body.
            res.set_content_provider(100, "application/octet-stream",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write("0123456789", 10);
                                         return false;
                                     });
        });
        routes.Get("/dropped", [](const httplib::Request&, httplib::Response& res) {
            // Promises 100 bytes as well, but gives up before writing a single one.
            res.set_content_provider(100, "text/plain",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
        });
        routes.Get("/trickle", [](const httplib::Request&, httplib::Response& res) { Trickle(res); });
        routes.Post("/trickle", [](const httplib::Request&, httplib::Response& res) { Trickle(res); });
        routes.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("bytes")), 'x'), "text/plain");
        });
        routes.Get("/sized-chunks", [](const httplib::Request& req, httplib::Response& res) {
            const size_t bytes = std::stoul(req.get_param_value("bytes"));
            // The provider is called again until it calls done, and the lambda is mutable to keep
            // its running total between calls. For 4097 bytes it writes four chunks of 1000 and
            // one of 97, so the total passes a limit of 4096 only in the last chunk. No length is
            // stated up front.
            res.set_chunked_content_provider(
                "text/plain", [bytes, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                    const size_t chunk = std::min<size_t>(1000, bytes - sent);
                    sent += chunk;
                    if (!sink.write(std::string(chunk, 'x').data(), chunk)) {
                        return false;
                    }
                    if (sent == bytes) {
                        sink.done();
                    }
                    return true;
                });
        });
        // Returns once the server is running. The port is chosen here, so Url gives a usable
        // address only from this point on.
        server.Start();
    }
    void TearDown() override {
        // Runs while the server is still up, since members are destroyed after TearDown. Resetting
        // the settings here also covers a test that an ASSERT ended early.
        Runtime::Reset();
        Settings::Reset();
    }

    LoopbackHttpServer server;
};

TEST_F(HttpClientTest, BlockingGetReturnsTextAndBinaryBodiesWhole) {
    HttpResponse text = HttpClient::Send(Quick(HttpRequest::Get(server.Url("/text"))));
    EXPECT_EQ(text.result, HttpResult::Success);
    EXPECT_EQ(text.status, 200);
    EXPECT_EQ(text.body, "hello");

    HttpResponse bytes = HttpClient::Send(Quick(HttpRequest::Get(server.Url("/bytes"))));
    EXPECT_TRUE(bytes.ok());
    EXPECT_EQ(bytes.body, std::string("\x00\x01\xFF\x00", 4));
}

TEST_F(HttpClientTest, PostSendsBodyContentTypeAndHeaders) {
    HttpRequest request =
        Quick(HttpRequest::Post(server.Url("/echo"), "{\"名\":1}", "application/json;charset=UTF-8"));
    request.headers.emplace_back("X-Token", "abc");
    HttpResponse response = HttpClient::Send(request);
    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.body, "application/json;charset=UTF-8|abc|{\"名\":1}");
}

// One failing request and what it must report. A path that starts with a slash is a route of the
// fixture's server; otherwise it is a whole URL. The name becomes part of the test's name, so it
// has to be unique and made of letters and digits.
struct FailureCase {
    const char* name;
    std::string path;
    HttpResult result;
    int status;
};

class HttpClientFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpClientFailureTest, TellsNetworkErrorsFromHttpErrors) {
    const FailureCase& failure = GetParam();
    // The address is completed here and not in the table, because the parameters are built before
    // the fixture's server has a port.
    std::string url = failure.path.starts_with("/") ? server.Url(failure.path) : failure.path;
    HttpResponse response = HttpClient::Send(Quick(HttpRequest::Get(url)));
    EXPECT_EQ(response.result, failure.result);
    // A network error reports status 0 even where a status line had arrived, as with the truncated
    // body.
    EXPECT_EQ(response.status, failure.status);
    EXPECT_FALSE(response.error.empty());
    EXPECT_EQ(response.error.find("127.0.0.1"), std::string::npos) << "errors never carry the URL";
}

// The refused case relies on nothing listening on port 1.
INSTANTIATE_TEST_SUITE_P(
    Failures, HttpClientFailureTest,
    ::testing::Values(FailureCase{"Status500", "/status500", HttpResult::HttpError, 500},
                      FailureCase{"SlowReplyPastTheReadTimeout", "/slow", HttpResult::NetworkError, 0},
                      FailureCase{"TruncatedBody", "/truncated", HttpResult::NetworkError, 0},
                      FailureCase{"DroppedConnection", "/dropped", HttpResult::NetworkError, 0},
                      FailureCase{"RefusedConnection", "http://127.0.0.1:1/", HttpResult::NetworkError, 0},
                      FailureCase{"NotAnHttpUrl", "ftp://127.0.0.1/file", HttpResult::NetworkError, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A reply whose every byte comes within the read time-out but which never ends fails at the deadline,
// for either method and for a request waited on or run on a worker.
TEST_F(HttpClientTest, AReplyThatNeverEndsFailsAtTheDeadline) {
    // The route sends a byte every 50 ms, well inside the 200 ms read time-out, so only the 300 ms
    // deadline can end the request, after about six bytes.
    HttpRequest get = Quick(HttpRequest::Get(server.Url("/trickle")));
    get.deadline = 300ms;
    const HttpResponse waited = HttpClient::Send(get);
    EXPECT_EQ(waited.result, HttpResult::NetworkError);
    EXPECT_EQ(waited.error, "no whole reply within 300 ms");

    HttpRequest post = Quick(HttpRequest::Post(server.Url("/trickle"), "{}", "application/json"));
    post.deadline = 300ms;
    auto operation = HttpClient::SendAsync(post);
    ASSERT_TRUE(PumpFramesUntil([&] { return operation->isDone(); }));
    EXPECT_EQ(operation->response().error, "no whole reply within 300 ms");
}

// The limit holds for a reply of a stated length and for one sent in chunks; a reply of exactly the
// limit arrives whole.
TEST_F(HttpClientTest, AReplyPastItsSizeLimitFailsAndOneAtTheLimitArrivesWhole) {
    for (const char* route : {"/sized", "/sized-chunks"}) {
        // The limit itself, one byte more, and a size far beyond it.
        for (size_t bytes : {size_t{4096}, size_t{4097}, size_t{100000}}) {
            SCOPED_TRACE(std::string(route) + " " + std::to_string(bytes));
            HttpRequest request =
                Quick(HttpRequest::Get(server.Url(std::string(route) + "?bytes=" + std::to_string(bytes))));
            request.maxBodyBytes = 4096;
            const HttpResponse response = HttpClient::Send(request);
            if (bytes <= 4096) {
                EXPECT_EQ(response.result, HttpResult::Success);
                EXPECT_EQ(response.body.size(), bytes);
            } else {
                EXPECT_EQ(response.result, HttpResult::NetworkError);
                EXPECT_EQ(response.error, "the reply is longer than 4096 bytes");
                // What was read before the limit was passed is not handed over as a partial body.
                EXPECT_TRUE(response.body.empty());
            }
        }
    }
}

// Header lines without end, or one header line without end, fail the reply as soon as they pass the
// header limit, not at the deadline; a reply whose headers stay within it arrives whole, however long
// its body.
TEST_F(HttpClientTest, AReplyWhoseHeadersGoOnWithoutEndFailsAtTheHeaderLimit) {
    // Must come before the requests are built, as the factories copy the limit into them.
    Settings::SetInt(Settings::HttpMaxHeaderBytes, 4096);
    // Each pair is what is sent once and what is then repeated. The first sends 17 bytes and then
    // lines of 113, so it stands at 4085 after 36 lines and passes 4096 with the 37th. The other
    // two pass it with their fifth piece of 1000.
    const std::pair<const char*, RawReplyServer::Reply> endless[] = {
        {"header lines", {"HTTP/1.1 200 OK\r\n", "X-Padding: " + std::string(100, 'x') + "\r\n"}},
        {"one header line", {"HTTP/1.1 200 OK\r\nX-Padding: ", std::string(1000, 'x')}},
        {"a status line", {"HTTP/1.1 200 ", std::string(1000, 'x')}},
    };
    for (const auto& [name, reply] : endless) {
        SCOPED_TRACE(name);
        RawReplyServer raw(reply);
        HttpRequest request = Quick(HttpRequest::Get(raw.Url("/")));
        // Far longer than passing the limit takes, so the deadline cannot be what ends the
        // request.
        request.deadline = 20s;
        const HttpResponse response = HttpClient::Send(request);
        EXPECT_EQ(response.result, HttpResult::NetworkError);
        EXPECT_EQ(response.error, "the reply's headers are longer than 4096 bytes");
    }

    // With the status line and the length header this makes 3556 bytes of headers, under the limit
    // of 4096. The body of 100000 would pass it many times over if its bytes were counted too.
    const std::string headers = "X-Padding: " + std::string(3500, 'x') + "\r\n";
    RawReplyServer raw({"HTTP/1.1 200 OK\r\n" + headers + "Content-Length: 100000\r\n\r\n" +
                            std::string(100000, 'b'),
                        ""});
    HttpRequest request = Quick(HttpRequest::Get(raw.Url("/")));
    // The default body limit of 64 KiB would refuse 100000 bytes.
    request.maxBodyBytes = 200000;
    const HttpResponse response = HttpClient::Send(request);
    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.body, std::string(100000, 'b'));
}

// A reason phrase is the server's text, and the error that carries it goes to the log: it stays on one
// line.
TEST_F(HttpClientTest, AReasonPhraseInTheErrorHasItsControlCharactersEscaped) {
    // The escape and delete bytes must each come out as four printable characters, such as a
    // backslash followed by x1b, while the rest of the phrase stays as sent.
    RawReplyServer raw({"HTTP/1.1 503 Busy\x1b[2J\x7f now\r\nContent-Length: 0\r\n\r\n", ""});
    const HttpResponse response = HttpClient::Send(Quick(HttpRequest::Get(raw.Url("/"))));
    EXPECT_EQ(response.result, HttpResult::HttpError);
    EXPECT_EQ(response.error, "HTTP/1.1 503 Busy\\x1b[2J\\x7f now");
}

// A service's reply and a download of the update each take their deadline and size limit from the
// settings.
TEST_F(HttpClientTest, TheFactoriesTakeTheDeadlinesAndLimitsFromTheSettings) {
    // Four different values, so that a factory reading the wrong setting shows up. The requests
    // below are only built, never sent.
    Settings::SetInt(Settings::HttpDeadlineMs, 1234);
    Settings::SetInt(Settings::HttpMaxReplyBytes, 2000);
    Settings::SetInt(Settings::HttpDownloadDeadlineMs, 56789);
    Settings::SetInt(Settings::HttpMaxDownloadBytes, 3000000);
    for (const HttpRequest& service :
         {HttpRequest::Get("http://a/"), HttpRequest::Post("http://a/", "", "")}) {
        EXPECT_EQ(service.deadline, 1234ms);
        EXPECT_EQ(service.maxBodyBytes, 2000u);
    }
    const HttpRequest download = HttpRequest::Download("http://a/");
    EXPECT_EQ(download.deadline, 56789ms);
    EXPECT_EQ(download.maxBodyBytes, 3000000u);
    Settings::SetInt(Settings::HttpMaxHeaderBytes, 5000);
    for (const HttpRequest& request : {HttpRequest::Get("http://a/"), HttpRequest::Download("http://a/")}) {
        EXPECT_EQ(request.maxHeaderBytes, 5000u);
    }
    // Requests built after the reset show the default limits again.
    Settings::Reset();
    EXPECT_EQ(HttpRequest::Get("http://a/").maxHeaderBytes, 64u * 1024);
    EXPECT_EQ(HttpRequest::Get("http://a/").maxBodyBytes, 64u * 1024);
    EXPECT_GE(HttpRequest::Post("http://a/", "", "").deadline, 6000ms) << "the login's wait is 6 s";
}

TEST_F(HttpClientTest, HttpErrorKeepsTheStatusLineAndBody) {
    HttpResponse response = HttpClient::Send(Quick(HttpRequest::Get(server.Url("/status500"))));
    EXPECT_EQ(response.error, "HTTP/1.1 500 Internal Server Error");
    // Unlike a network error, an HTTP error keeps the body the server sent.
    EXPECT_EQ(response.body, "broken");
}

TEST_F(HttpClientTest, AsyncResultIsDeliveredOnTheMainThreadDuringAFrame) {
    std::shared_ptr<HttpOperation> operation =
        HttpClient::SendAsync(Quick(HttpRequest::Get(server.Url("/text"))));
    // A default id matches no running thread, so the comparison below also fails if the callback
    // never ran.
    std::thread::id completedOn;
    operation->OnCompleted([&] { completedOn = std::this_thread::get_id(); });
    // Gives the worker 200 ms to fetch the reply while no frame runs, so the operation can be
    // unfinished only because delivery needs a frame.
    std::this_thread::sleep_for(kTimeout);
    EXPECT_FALSE(operation->isDone()) << "completion waits for the next frame";

    ASSERT_TRUE(PumpFramesUntil([&] { return operation->isDone(); }));
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(operation->response().body, "hello");
}

TEST_F(HttpClientTest, AsyncDeliveryWorksAgainAfterARuntimeReset) {
    auto first = HttpClient::SendAsync(Quick(HttpRequest::Get(server.Url("/text"))));
    ASSERT_TRUE(PumpFramesUntil([&] { return first->isDone(); }));
    // Comes after the first delivery, so the second request shows that delivery does not depend on
    // anything set up once and lost in the reset.
    Runtime::Reset();
    auto second = HttpClient::SendAsync(Quick(HttpRequest::Get(server.Url("/bytes"))));
    ASSERT_TRUE(PumpFramesUntil([&] { return second->isDone(); }));
    EXPECT_TRUE(second->response().ok());
}

class Host : public Behaviour {};

// Both requests are started before the first wait, so they overlap. The URLs are taken by value
// because the coroutine goes on after the caller's temporary strings are gone; bodies is a
// reference and has to outlive the task. It receives the first reply's body and the second one's
// error.
Task AwaitBoth(std::string first, std::string second, std::vector<std::string>& bodies) {
    auto a = HttpClient::SendAsync(Quick(HttpRequest::Get(first)));
    auto b = HttpClient::SendAsync(Quick(HttpRequest::Get(second)));
    co_await WaitFor(a);
    co_await WaitFor(b);
    bodies = {a->response().body, b->response().error};
}

TEST_F(HttpClientTest, TasksAwaitRequestsRunningSideBySide) {
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> bodies;
    Coroutine task = host->StartCoroutine(AwaitBoth(server.Url("/text"), server.Url("/status500"), bodies));
    // Waiting for the task to end also keeps bodies alive for as long as the coroutine may write
    // to it.
    ASSERT_TRUE(PumpFramesUntil([&] { return !task.IsRunning(); }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"hello", "HTTP/1.1 500 Internal Server Error"}));
}

// A self-signed certificate for 127.0.0.1, which no system authority vouches for.
struct SelfSigned {
    // The signature covers the other fields, so signing comes last, once the key, dates and names
    // are in place.
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        // The field counts from zero: 2 means version 3.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from now for an hour, so the dates give no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        // Points into the certificate, so the entry added below changes the certificate itself and
        // the name is not freed separately.
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same, which together with signing by its own key makes it
        // self-signed.
        X509_set_issuer_name(certificate, name);
        X509_sign(certificate, key, EVP_sha256());
    }
    ~SelfSigned() {
        // The certificate holds its own reference to the key, so both are released here.
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
};

TEST(HttpClientTlsTest, RefusesAServerTheSystemAuthoritiesDoNotVouchFor) {
    // Declared before the server, so it is destroyed after it.
    SelfSigned identity;
    LoopbackHttpServer tls(std::make_unique<httplib::SSLServer>(identity.certificate, identity.key));
    tls.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    tls.Start();
    HttpResponse response = HttpClient::Send(Quick(HttpRequest::Get(tls.Url("/", "https"))));
    EXPECT_EQ(response.result, HttpResult::NetworkError);
    // The text tells a refused certificate from other network errors, such as a failed connection,
    // which give the same result.
    EXPECT_NE(response.error.find("self-signed"), std::string::npos) << response.error;
    EXPECT_TRUE(response.body.empty());
}

// On HTTPS the handshake comes before the headers and counts with them: a limit the server's
// certificate alone passes ends the reply there.
TEST(HttpClientTlsTest, TheHandshakeCountsAgainstTheHeaderLimit) {
    SelfSigned identity;
    LoopbackHttpServer tls(std::make_unique<httplib::SSLServer>(identity.certificate, identity.key));
    tls.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    tls.Start();
    Settings::SetInt(Settings::HttpMaxHeaderBytes, 64);
    HttpResponse response = HttpClient::Send(Quick(HttpRequest::Get(tls.Url("/", "https"))));
    // There is no fixture here to restore the settings, so they are reset as soon as the request
    // is over, before the checks.
    Settings::Reset();
    EXPECT_EQ(response.result, HttpResult::NetworkError);
    // The certificate would be refused as well with the same result; only this text shows that the
    // limit of 64 bytes ended the request first.
    EXPECT_EQ(response.error, "the reply's headers are longer than 64 bytes");
}

} // namespace
