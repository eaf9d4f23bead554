/*
 * Pins down the byte scrambling of E1 and its inverse D1, both of which change the buffer in
 * place. Each byte is XORed with the repeating key and added to the scrambled byte before it,
 * modulo 256.
 */
#include "framework/util/Util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(SaveScrambleTest, RunningSumWithAZeroKey) {
    Bytes data = {1, 2, 3};
    Framework::Util::E1(data, Bytes{0x00});
    EXPECT_EQ(data, (Bytes{1, 3, 6}));
    Framework::Util::D1(data, Bytes{0x00});
    EXPECT_EQ(data, (Bytes{1, 2, 3}));
}

TEST(SaveScrambleTest, SumWrapsAndKeyRepeats) {
    // The steps give 0xF0, then 0xF0 + 0xF2 = 0x1E2, kept as 0xE2, then 0xE2 + 0x1F = 0x101, kept
    // as 0x01.
    Bytes data = {0xFF, 0x02, 0x10};
    Framework::Util::E1(data, Bytes{0x0F, 0xF0});
    // (0xFF ^ 0x0F), then + (0x02 ^ 0xF0) mod 256, then + (0x10 ^ 0x0F) mod 256.
    EXPECT_EQ(data, (Bytes{0xF0, 0xE2, 0x01}));
}

TEST(SaveScrambleTest, D1UndoesE1ForEveryLengthAroundTheKey) {
    const Bytes key = {'d', 'e', 'v', '-', 'g', 'p', 'u', '-', 0xE4, 0xB8, 0xAD};
    for (size_t length : {size_t{0}, size_t{1}, key.size() - 1, key.size(), key.size() + 1, size_t{5000}}) {
        Bytes original(length);
        for (size_t i = 0; i < length; ++i) {
            original[i] = static_cast<uint8_t>(i * 37 + 11);
        }
        Bytes data = original;
        Framework::Util::E1(data, key);
        if (length > 1) {
            EXPECT_NE(data, original) << length;
        }
        Framework::Util::D1(data, key);
        EXPECT_EQ(data, original) << length;
    }
}

TEST(SaveScrambleTest, AnotherKeyDoesNotUnscramble) {
    Bytes data = {10, 20, 30, 40};
    Framework::Util::E1(data, Bytes{'a', 'b'});
    // The keys differ in their second byte, so only every second data byte comes out wrong: 'b' ^
    // 'c' is 1, which turns 20 into 21 and 40 into 41.
    Framework::Util::D1(data, Bytes{'a', 'c'});
    EXPECT_NE(data, (Bytes{10, 20, 30, 40}));
}

TEST(SaveScrambleTest, EmptyKeyLeavesTheDataAlone) {
    Bytes data = {5, 6, 7};
    Framework::Util::E1(data, Bytes{});
    Framework::Util::D1(data, Bytes{});
    EXPECT_EQ(data, (Bytes{5, 6, 7}));
}

} // namespace
