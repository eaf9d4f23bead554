/*
 * Turns asset paths into 32-bit bundle hashes and wraps folder clearing, copying and saving. For a
 * hash, NextCodePoint decodes the UTF-8 path, each code point is lower-cased, and Fold mixes in
 * its UTF-16 units. The file operations collect errors as values and turn them into a log line and
 * false.
 */
#include "framework/util/FileHelper.h"

#include "framework/util/StringHelper.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace Framework {

namespace {

// Both numbers shape the hash, so changing either would make paths miss bundles already named by
// it.
constexpr uint32_t kHashStart = 0x27CCDF;
constexpr uint32_t kHashMultiplier = 0x1958BD;
constexpr char32_t kReplacement = 0xFFFD;

// The next code point of UTF-8 text; a malformed sequence reads as one U+FFFD per byte, as a UTF-16
// string built from the same bytes would hold it.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    // The index passes the lead byte at once and moves again only on success, so after a malformed
    // sequence the next call starts at the following byte. The caller must ensure i < text.size().
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        c = lead & 0x07;
    } else {
        return kReplacement;
    }
    if (i + length > text.size()) {
        return kReplacement;
    }
    for (int k = 0; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A9 starts at 3 and becomes 3 * 64 + 41 = 233,
        // U+00E9.
        c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 AF would decode to '/'), values beyond Unicode's range and
    // encoded surrogates.
    if (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return kReplacement;
    }
    i += length;
    return c;
}

// The product wraps modulo 2^32. Units differing only in their high byte fold alike, such as
// U+0061 and U+0161.
uint32_t Fold(uint32_t h, char16_t unit) {
    return (h * kHashMultiplier) ^ (unit & 0xFF);
}

} // namespace

uint32_t FileHelper::Path2Hash(std::string_view path) {
    uint32_t h = kHashStart;
    size_t i = 0;
    while (i < path.size()) {
        const char32_t c = StringHelper::ToLower(NextCodePoint(path, i));
        if (c >= 0x10000) {
            // Outside the basic plane a character is two UTF-16 code units, a surrogate pair.
            h = Fold(h, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            // For example, U+1F600 leaves 0xF600, which gives D83D and DE00; Fold then uses 3D and
            // 00.
            h = Fold(h, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            h = Fold(h, static_cast<char16_t>(c));
        }
    }
    return h;
}

bool FileHelper::CreateOrClearDir(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    // A missing folder is no error for remove_all, so it still gets created here.
    if (!error) {
        std::filesystem::create_directories(path, error);
    }
    if (error) {
        engine::Log::Error("can not clear folder " + path.string() + ": " + error.message());
        return false;
    }
    return true;
}

bool FileHelper::CopyFile(const std::filesystem::path& srcPath, const std::filesystem::path& dstPath) {
    std::error_code error;
    std::filesystem::create_directories(dstPath.parent_path(), error);
    if (!error) {
        std::filesystem::copy_file(srcPath, dstPath, std::filesystem::copy_options::overwrite_existing,
                                   error);
    }
    if (error) {
        engine::Log::Error("can not copy " + srcPath.string() + " to " + dstPath.string() + ": " +
                           error.message());
        return false;
    }
    return true;
}

bool FileHelper::Save(const std::filesystem::path& path, std::string_view content) {
    std::string error;
    if (!engine::WriteFileAtomically(path, content, &error)) {
        engine::Log::Error("can not save " + path.string() + ": " + error);
        return false;
    }
    return true;
}

} // namespace Framework
