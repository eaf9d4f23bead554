#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace engine {

// An MD5 digest fed in pieces (files read in blocks) or taken of one text at once, written as 32
// lower-case hexadecimal digits. MD5 serves only checksums and the analytics signature here.
class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Update(const void* data, size_t size);
    // The digest of everything fed so far; the object is spent afterwards. Empty, after an error
    // line, when OpenSSL refused any step (or the digest was already taken).
    std::string HexDigest();

    // The digest of the text's bytes (UTF-8 as stored).
    static std::string OfString(std::string_view text);

private:
    struct ContextFree {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextFree> context_;
    // False once a step failed or the digest was taken.
    bool ok_ = false;
};

} // namespace engine
