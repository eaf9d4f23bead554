#pragma once

#include <cstddef>

struct ssl_ctx_st;

namespace engine {

// The bytes a reply may send before its body: its status line and header lines, and on a TLS
// connection the handshake before them. The HTTP library keeps every header line it reads, so a server
// sending header lines without end would grow the game's memory until the deadline; past the cap every
// further read of the connection fails at once. The body has a limit of its own and is not counted.
class HeaderLimit {
public:
    explicit HeaderLimit(size_t maxBytes) : maxBytes_(maxBytes) {}
    HeaderLimit(const HeaderLimit&) = delete;
    HeaderLimit& operator=(const HeaderLimit&) = delete;

    // Counts bytes read from the connection; false once those before the body are more than the cap.
    bool Count(size_t bytes);
    // The body's first bytes have arrived: later reads are the body's.
    void BodyStarted() { bodyStarted_ = true; }
    // Whether a read was refused since the cap was passed.
    bool exceeded() const { return exceeded_; }
    size_t maxBytes() const { return maxBytes_; }

    // Counts what every connection made with the TLS context reads, as it reaches the TLS layer. The
    // limit must outlive the context's connections.
    void CountTlsReads(ssl_ctx_st* context);

private:
    // The cap, in bytes.
    const size_t maxBytes_;
    // Bytes read before the body so far.
    size_t read_ = 0;
    bool bodyStarted_ = false;
    bool exceeded_ = false;
};

} // namespace engine
