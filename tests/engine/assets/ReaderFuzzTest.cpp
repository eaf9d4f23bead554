/*
 * Feeds randomly damaged bundles to the decoder and accepts two outcomes: a refusal that gives a
 * reason, or a bundle whose assets stay within the input's size. Encoded bundles serve as seeds,
 * and every round mutates a fresh copy, so damage does not pile up. One generator runs through all
 * seeds and rounds, so a failure replays only by running the test from its start.
 */
#include "../core/LogCapture.h"

#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// A small corpus of well-formed bundles to mutate.
std::vector<std::string> Corpus() {
    std::vector<std::string> corpus;
    corpus.push_back(AssetBundle::Encode(std::vector<BundleAsset>{{"a", "text", "x"}}));
    corpus.push_back(AssetBundle::Encode(std::vector<BundleAsset>{
        {"Assets/ABData/UI/Atlas.png", "texture", std::string(64, '\x7f')},
        {"icon", "sprite", R"({"rect": [0, 0, 4, 4]})"},
        {"", "", ""},
    }));
    return corpus;
}

// Flips, overwrites, inserts and cuts bytes at random, with a fixed seed so a failure replays.
std::string Mutate(std::string bytes, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits; ++i) {
        // An empty string takes position 0, since a remainder by its size would divide by zero;
        // inserting at 0 and cutting to 0 both still work there.
        const size_t at = bytes.empty() ? 0 : random() % bytes.size();
        switch (random() % 4) {
        case 0:
            if (!bytes.empty()) {
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
            }
            break;
        case 1:
            if (!bytes.empty()) {
                bytes[at] = static_cast<char>(random() % 2 ? 0xFF : 0x00);
            }
            break;
        case 2:
            bytes.insert(at, 1, static_cast<char>(random()));
            break;
        default:
            bytes.resize(at);
            break;
        }
    }
    return bytes;
}

TEST(ReaderFuzzTest, MutatedBundlesDecodeOrFailCleanly) {
    std::mt19937 random(20240611);
    LogCapture quiet;
    int decoded = 0;
    for (const std::string& seed : Corpus()) {
        for (int round = 0; round < 20000; ++round) {
            std::string error;
            std::unique_ptr<AssetBundle> bundle = AssetBundle::Decode(Mutate(seed, random), error);
            if (!bundle) {
                ASSERT_FALSE(error.empty());
                continue;
            }
            ++decoded;
            for (const BundleAsset& asset : bundle->assets()) {
                // Only an insertion lengthens the input, by one byte, and there are at most four
                // edits, so a longer asset would hold bytes that were never in the file.
                ASSERT_LE(asset.bytes.size(), seed.size() + 4);
            }
        }
    }
    EXPECT_GT(decoded, 0) << "some mutations keep a valid bundle";
}

} // namespace
} // namespace engine
