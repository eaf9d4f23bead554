/*
 * Decodes the primitive values of a binary table: ints, floats, bools, length-prefixed strings and
 * row or item counts. Each read notes its position before taking bytes, so a failure is reported
 * at the start of the value that broke. Failures go through Fail, which records one only while
 * ok() holds; after that the reads return false without consuming bytes, so a caller can chain
 * them and check once.
 */
#include "data/static/TableReader.h"

#include <bit>

namespace StaticData {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
// At 7 payload bits per byte, 32 bits need five bytes: four give 28 and the fifth supplies the
// last 4.
constexpr size_t kMaxLengthBytes = 5;

bool InRange(uint8_t byte, uint8_t low, uint8_t high) {
    return byte >= low && byte <= high;
}

// Appends text as UTF-8, each maximal invalid subpart replaced by U+FFFD (the Unicode practice that
// common decoders follow), so a bad byte costs one replacement and never swallows the valid text after it.
void AppendUtf8(std::string_view text, std::string& out) {
    out.reserve(out.size() + text.size());
    size_t runStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Stays 0 for bytes that cannot start a sequence (0x80 to 0xC1, 0xF5 to 0xFF), which marks
        // them invalid below.
        size_t length = 0;
        uint8_t secondLow = 0x80;
        uint8_t secondHigh = 0xBF;
        if (InRange(lead, 0xC2, 0xDF)) {
            length = 2;
        } else if (InRange(lead, 0xE0, 0xEF)) {
            length = 3;
            // The narrowed second-byte ranges reject overlong forms (after E0, F0), surrogates
            // (after ED) and values above U+10FFFF (after F4).
            secondLow = lead == 0xE0 ? 0xA0 : 0x80;
            secondHigh = lead == 0xED ? 0x9F : 0xBF;
        } else if (InRange(lead, 0xF0, 0xF4)) {
            length = 4;
            secondLow = lead == 0xF0 ? 0x90 : 0x80;
            secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
        }
        size_t next = i + 1;
        bool valid = length != 0;
        for (size_t k = 1; valid && k < length; ++k, ++next) {
            const uint8_t low = k == 1 ? secondLow : 0x80;
            const uint8_t high = k == 1 ? secondHigh : 0xBF;
            valid = next < text.size() && InRange(static_cast<uint8_t>(text[next]), low, high);
            // Leaves next on the offending byte, so it is examined again as a possible lead: E2 82
            // 41 gives one replacement, then "A".
            if (!valid) {
                break;
            }
        }
        if (valid) {
            i = next;
            continue;
        }
        // Valid text is copied in runs, flushed only when a bad sequence interrupts it or the
        // input ends.
        out.append(text.substr(runStart, i - runStart));
        out.append(kReplacement);
        i = next;
        runStart = i;
    }
    out.append(text.substr(runStart));
}

} // namespace

bool TableReader::Fail(size_t offset, std::string what) {
    if (ok()) {
        _failure = std::move(what);
        _failureOffset = offset;
    }
    return false;
}

bool TableReader::Read(int32_t& value) {
    const size_t at = position();
    return ok() && (_bytes.ReadI32(value) || Fail(at, "file ends inside an int"));
}

bool TableReader::Read(float& value) {
    const size_t at = position();
    uint32_t bits = 0;
    if (!ok() || !_bytes.ReadU32(bits)) {
        return Fail(at, "file ends inside a float");
    }
    value = std::bit_cast<float>(bits);
    return true;
}

bool TableReader::Read(bool& value) {
    const size_t at = position();
    uint8_t byte = 0;
    if (!ok() || !_bytes.ReadU8(byte)) {
        return Fail(at, "file ends inside a bool");
    }
    value = byte != 0;
    return true;
}

// Does not test ok() itself; the caller must do so first.
bool TableReader::ReadLength(uint32_t& length) {
    const size_t at = position();
    length = 0;
    for (size_t i = 0; i < kMaxLengthBytes; ++i) {
        uint8_t byte = 0;
        if (!_bytes.ReadU8(byte)) {
            return Fail(at, "file ends inside a string length");
        }
        if (i == kMaxLengthBytes - 1 && (byte & 0x80) != 0) {
            return Fail(at, "string length prefix longer than 5 bytes");
        }
        if (i == kMaxLengthBytes - 1 && byte > 0x0F) {
            return Fail(at, "string length does not fit in 32 bits");
        }
        // Low groups come first: AC 02 gives 0x2C + (2 << 7) = 300.
        length |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    if (length > static_cast<uint32_t>(INT32_MAX)) {
        return Fail(at, "negative string length");
    }
    return true;
}

bool TableReader::Read(std::string& value) {
    uint32_t length = 0;
    if (!ok() || !ReadLength(length)) {
        return false;
    }
    // Taken after the prefix, so the error points at the text rather than its length.
    const size_t at = position();
    std::string_view text;
    if (!_bytes.ReadBytes(length, text)) {
        return Fail(at, "file ends inside a string of " + std::to_string(length) + " bytes");
    }
    value.clear();
    AppendUtf8(text, value);
    return true;
}

bool TableReader::ReadCount(size_t itemSize, std::string_view what, int32_t& count) {
    const size_t at = position();
    if (!ok() || !_bytes.ReadI32(count)) {
        return Fail(at, "file ends inside a " + std::string(what) + " count");
    }
    if (count < 0) {
        return Fail(at, "negative " + std::string(what) + " count " + std::to_string(count));
    }
    // Dividing avoids the overflow that count * itemSize could hit; itemSize must not be 0. With
    // 39 bytes left and 4-byte items, 9 fit and a count of 10 fails.
    if (static_cast<size_t>(count) > _bytes.remaining() / itemSize) {
        return Fail(at, std::string(what) + " count " + std::to_string(count) +
                            " needs more bytes than the " + std::to_string(_bytes.remaining()) + " left");
    }
    return true;
}

} // namespace StaticData
