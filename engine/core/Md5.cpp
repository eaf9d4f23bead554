/*
 * Wraps an OpenSSL digest context whose steps run in order: set up by the constructor, fed by
 * Update, finished by HexDigest. The ok_ flag chains them, so after a failure the later steps are
 * skipped and HexDigest reports it.
 */
#include "engine/core/Md5.h"

#include "engine/core/Hex.h"
#include "engine/core/Log.h"

#include <array>
#include <cstdint>

#include <openssl/evp.h>

namespace engine {

void Md5::ContextFree::operator()(evp_md_ctx_st* context) const {
    EVP_MD_CTX_free(context);
}

Md5::Md5() : context_(EVP_MD_CTX_new()) {
    ok_ = context_ && EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr) == 1;
}

Md5::~Md5() = default;

void Md5::Update(const void* data, size_t size) {
    ok_ = ok_ && EVP_DigestUpdate(context_.get(), data, size) == 1;
}

std::string Md5::HexDigest() {
    std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    ok_ = ok_ && EVP_DigestFinal_ex(context_.get(), digest.data(), &length) == 1;
    if (!ok_) {
        Log::Error("Md5: OpenSSL could not compute the digest");
        return "";
    }
    // The context is finalised now, so a later Update does nothing and a second HexDigest returns
    // empty text.
    ok_ = false;
    return ToLowerHex(std::span<const uint8_t>(digest.data(), length));
}

std::string Md5::OfString(std::string_view text) {
    Md5 md5;
    md5.Update(text.data(), text.size());
    return md5.HexDigest();
}

} // namespace engine
