#include "engine/net/HeaderLimit.h"

#include <openssl/bio.h>
#include <openssl/ssl.h>

namespace engine {

namespace {

// Where a TLS context keeps its limit.
int ContextSlot() {
    static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return slot;
}

// Runs around every read of a connection's socket: a read past the cap does not happen, and the bytes
// of one that did are counted.
long OnSocketRead(BIO* bio, int operation, const char*, size_t, int, long, int result, size_t* processed) {
    HeaderLimit* limit = reinterpret_cast<HeaderLimit*>(BIO_get_callback_arg(bio));
    if (operation == BIO_CB_READ) {
        return limit->exceeded() ? -1 : result;
    }
    if (operation == (BIO_CB_READ | BIO_CB_RETURN) && result > 0 && !limit->Count(*processed)) {
        return -1;
    }
    return result;
}

// A connection starting its handshake has its socket in place: its reads are counted from then on.
void OnTlsEvent(const SSL* connection, int where, int) {
    if ((where & SSL_CB_HANDSHAKE_START) == 0) {
        return;
    }
    auto* limit = static_cast<HeaderLimit*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(connection), ContextSlot()));
    BIO* socket = SSL_get_rbio(connection);
    if (limit != nullptr && socket != nullptr && BIO_get_callback_ex(socket) == nullptr) {
        BIO_set_callback_arg(socket, reinterpret_cast<char*>(limit));
        BIO_set_callback_ex(socket, OnSocketRead);
    }
}

} // namespace

bool HeaderLimit::Count(size_t bytes) {
    if (bodyStarted_) {
        return true;
    }
    read_ += bytes;
    exceeded_ = exceeded_ || read_ > maxBytes_;
    return !exceeded_;
}

void HeaderLimit::CountTlsReads(ssl_ctx_st* context) {
    SSL_CTX_set_ex_data(context, ContextSlot(), this);
    SSL_CTX_set_info_callback(context, OnTlsEvent);
}

} // namespace engine
