/*
 * Checks three text producers against fixed expectations: MD5 digests in hex, GUID text and ISO
 * time stamps. Inputs that can be pinned down are compared with exact strings, while values that
 * change from run to run, such as a new GUID or the current time, are checked only for form,
 * length and distinctness. The tests share no state, so their order doesn't matter.
 */
#include "engine/core/Guid.h"
#include "engine/core/IsoTime.h"
#include "engine/core/Md5.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <string_view>

using namespace engine;

namespace {

TEST(Md5Test, DigestsOfKnownTextsAsLowerCaseHex) {
    const struct {
        // A std::string rather than a C string, so that the case with a zero byte keeps all three
        // bytes; a plain pointer would end at "a".
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Md5::OfString(c.text), c.digest) << c.text;
    }
}

TEST(Md5Test, PiecesDigestLikeTheWholeAndASpentDigestIsEmpty) {
    Md5 md5;
    md5.Update("The quick brown ", 16);
    md5.Update("fox jumps over the lazy dog", 27);
    // The pieces of 16 and 27 bytes make up the 43-byte sentence of the table above, so the digest
    // must be the same.
    EXPECT_EQ(md5.HexDigest(), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(md5.HexDigest(), "");
}

TEST(GuidTest, TextFormsOfFixedBytesCarryVersionFourAndTheVariant) {
    Guid::Bytes bytes;
    // With every bit set, the forced bits show as zeros: byte 6 turns from ff to 4f and byte 8
    // from ff to bf. The all-zero case below shows the forced ones: 40 and 80.
    bytes.fill(0xFF);
    const Guid all = Guid::FromRandomBytes(bytes);
    EXPECT_EQ(all.ToString(), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    EXPECT_EQ(all.ToHex(), "ffffffffffff4fffbfffffffffffffff");
    bytes.fill(0);
    EXPECT_EQ(Guid::FromRandomBytes(bytes).ToString(), "00000000-0000-4000-8000-000000000000");
}

// The random form: 8-4-4-4-12 lower-case hex digits, version 4, variant 8 to b.
bool IsRandomGuidForm(const std::string& text) {
    constexpr std::string_view kPattern = "xxxxxxxx-xxxx-4xxx-vxxx-xxxxxxxxxxxx";
    if (text.size() != kPattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        const char want = kPattern[i];
        // The dashes and the 4 in the pattern stand for themselves, so they must match exactly.
        const bool fits = want == 'x'   ? hex
                          : want == 'v' ? std::string_view("89ab").find(c) != std::string_view::npos
                                        : c == want;
        if (!fits) {
            return false;
        }
    }
    return true;
}

TEST(GuidTest, NewGuidsAreWellFormedAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const Guid guid = Guid::NewGuid();
        EXPECT_TRUE(IsRandomGuidForm(guid.ToString())) << guid.ToString();
        EXPECT_EQ(guid.ToHex().size(), 32u);
        seen.insert(guid.ToHex());
    }
    EXPECT_EQ(seen.size(), 64u);
    // Shows that the form check can fail: c lies outside 8 to b, and the next line has version 3.
    EXPECT_FALSE(IsRandomGuidForm("00000000-0000-4000-c000-000000000000"));
    EXPECT_FALSE(IsRandomGuidForm("00000000-0000-3000-8000-000000000000"));
}

TEST(IsoTimeTest, FormatsUtcWithMillisecondsDroppingTheRest) {
    using namespace std::chrono;
    const struct {
        system_clock::time_point moment;
        const char* text;
    } cases[] = {
        {system_clock::time_point{}, "1970-01-01T00:00:00.000Z"},
        {sys_days{2026y / December / 18} + 19h + 25min + 19s + 123ms + 999us, "2026-12-18T19:25:19.123Z"},
        {sys_days{2024y / February / 29} + 23h + 59min + 59s + 7ms, "2024-02-29T23:59:59.007Z"},
        {system_clock::time_point{} - 1ms, "1969-12-31T23:59:59.999Z"},
    };
    // Leftover microseconds are cut, not rounded, so 123 ms and 999 us give .123. A moment before
    // 1970 counts down from the epoch, so minus 1 ms falls in the last second of 1969.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatIsoTime(c.moment), c.text);
    }
    // Ten characters of date, the T, twelve of time and the Z make 24.
    EXPECT_EQ(IsoTimeNow().size(), 24u);
}

} // namespace
