/*
 * Holds a plain-HTTP reply's headers to the byte limit by slipping a counting stream between the
 * library and the socket. The library calls process_socket, which wraps the stream it opens and
 * passes the wrapper to the library's callback. Writes and address queries go straight through,
 * and only reads touch the shared limit.
 */
#include "engine/net/HeaderCappedClient.h"

namespace engine {

namespace {

// The connection's stream, each read counted against the limit; a read past it fails.
class CountedStream : public httplib::Stream {
public:
    CountedStream(httplib::Stream& stream, HeaderLimit& limit) : stream_(stream), limit_(limit) {}

    bool is_readable() const override { return stream_.is_readable(); }
    bool is_writable() const override { return stream_.is_writable(); }
    ssize_t read(char* ptr, size_t size) override {
        if (limit_.exceeded()) {
            return -1;
        }
        const ssize_t read = stream_.read(ptr, size);
        // With a cap of 100 and 90 bytes counted, a read of 20 makes 110 and returns -1, although
        // the socket delivered the bytes. End of stream (0) and errors pass through uncounted.
        return read > 0 && !limit_.Count(static_cast<size_t>(read)) ? -1 : read;
    }
    ssize_t write(const char* ptr, size_t size) override { return stream_.write(ptr, size); }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        stream_.get_remote_ip_and_port(ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        stream_.get_local_ip_and_port(ip, port);
    }
    socket_t socket() const override { return stream_.socket(); }

private:
    httplib::Stream& stream_;
    HeaderLimit& limit_;
};

} // namespace

HeaderCappedClient::HeaderCappedClient(const std::string& host, int port, HeaderLimit& limit)
    : httplib::ClientImpl(host, port), limit_(limit) {}

// The library's own plain-HTTP socket handling, with the stream it hands on counted.
bool HeaderCappedClient::process_socket(const Socket& socket,
                                        std::function<bool(httplib::Stream& stream)> callback) {
    return httplib::detail::process_client_socket(
        socket.sock, read_timeout_sec_, read_timeout_usec_, write_timeout_sec_, write_timeout_usec_,
        [this, &callback](httplib::Stream& stream) {
            // The wrapper lives only for this callback, but the count lives in the limit and
            // carries on into the next one.
            CountedStream counted(stream, limit_);
            return callback(counted);
        });
}

} // namespace engine
