/*
 * Pins down the random source: exact outputs for given seeds, replay after reseeding, streams that
 * do not affect one another, and the bounds and spread of the draws. Random is one stream shared
 * by the whole process, so each test seeds it before drawing from it and does not depend on the
 * tests run earlier. As the seeds are fixed, the statistical checks come out the same in every
 * run.
 */
#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace engine {
namespace {

constexpr int kDraws = 20000;

// Reseeds the shared source, so a call cuts off whatever sequence was being drawn from it.
std::vector<uint32_t> Sequence(uint32_t seed, int count) {
    Random::InitState(seed);
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random::NextUInt());
    }
    return values;
}

// Reference outputs computed independently of this code; a change here would replay every
// recorded round differently.
TEST(RandomTest, SeedsGiveTheReferenceSequence) {
    struct Case {
        uint32_t seed;
        std::vector<uint32_t> expected;
    };
    // Both ends of the seed range and one seed between them.
    const Case cases[] = {
        {0, {0x714ac568, 0x714ac348, 0x215630b7, 0x0661e71f, 0x2127033e}},
        {12345, {0x73a548bb, 0x801d7ac6, 0x2bb7ef5c, 0x7030f9db, 0x298987f6}},
        {0xffffffff, {0xc133052a, 0x80409dd3, 0xfd0bb34d, 0xa4b6f2a2, 0xfdf5a94b}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sequence(c.seed, 5), c.expected) << "seed " << c.seed;
    }
}

TEST(RandomTest, ReseedingReplaysEveryKindOfDraw) {
    // Mixes the kinds of draw in one run, so one that used up a different number of outputs the
    // second time would shift everything after it. The ints from -10 to 9 are exact as floats.
    auto draw = [] {
        Random::InitState(77);
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(Random::value());
            values.push_back(Random::Range(-3.0f, 8.0f));
            values.push_back(static_cast<float>(Random::Range(-10, 10)));
            glm::vec3 point = Random::onUnitSphere();
            values.insert(values.end(), {point.x, point.y, point.z});
            glm::vec2 disc = Random::insideUnitCircle();
            values.insert(values.end(), {disc.x, disc.y});
        }
        return values;
    };
    EXPECT_EQ(draw(), draw());
    // A source that ignored its seed would pass the replay check above but not this one.
    EXPECT_NE(Sequence(1, 8), Sequence(2, 8));
}

// The game's source is one stream among others: the same seed gives the same draws, and drawing from
// another stream leaves its sequence as it was.
TEST(RandomTest, StreamsOfOneSeedAgreeAndNeverDisturbOneAnother) {
    RandomStream own(12345);
    std::vector<uint32_t> ownDraws;
    Random::InitState(12345);
    std::vector<uint32_t> gameDraws;
    RandomStream other(12345);
    for (int i = 0; i < 5; ++i) {
        ownDraws.push_back(own.NextUInt());
        // Draws of other kinds come between those being compared; if the streams shared state, the
        // next outputs would move.
        other.onUnitSphere();
        other.Range(0, 7);
        gameDraws.push_back(Random::NextUInt());
    }
    EXPECT_EQ(ownDraws, gameDraws);
    // Sequence reseeds the shared source, so it can run only after gameDraws is complete.
    EXPECT_EQ(ownDraws, Sequence(12345, 5));
}

TEST(RandomTest, FloatRangeStaysWithinItsInclusiveBounds) {
    struct Case {
        float a;
        float b;
    };
    // {10, 2} has its bounds the wrong way round, which float ranges accept. From -3e38 to 3e38 is
    // 6e38, beyond the largest float of about 3.4e38, so a plain b - a would become infinite.
    const Case cases[] = {{0.0f, 1.0f},    {-5.0f, 5.0f},   {0.1f, 0.3f},    {10.0f, 2.0f},
                          {-1e30f, 1e30f}, {-3e38f, 3e38f}, {100.0f, 100.5f}};
    Random::InitState(3);
    for (const Case& c : cases) {
        float low = std::min(c.a, c.b);
        float high = std::max(c.a, c.b);
        for (int i = 0; i < kDraws; ++i) {
            float result = Random::Range(c.a, c.b);
            ASSERT_TRUE(result >= low && result <= high)
                << result << " from Range(" << c.a << ", " << c.b << ")";
        }
    }
}

// Between two neighbouring floats only the bounds themselves can come out, so both must.
TEST(RandomTest, FloatRangeReachesBothBounds) {
    const float low = 1.0f;
    // This is 1 + 2^-23.
    const float high = std::nextafter(1.0f, 2.0f);
    Random::InitState(5);
    std::set<float> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(Random::Range(low, high));
    }
    EXPECT_EQ(seen, (std::set<float>{low, high}));
}

TEST(RandomTest, ValueStaysInTheUnitInterval) {
    Random::InitState(11);
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        float value = Random::value();
        ASSERT_TRUE(value >= 0.0f && value <= 1.0f) << value;
        sum += value;
    }
    // One draw has a standard deviation of about 0.289, so the mean of 20000 has 0.289 / 141, or
    // about 0.002. The 0.01 allowed is nearly five times that.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(RandomTest, EmptyRangesGiveTheirMinimum) {
    Random::InitState(9);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(-7.0f, -7.0f), -7.0f);
    EXPECT_EQ(Random::Range(4, 4), 4);
    // Int bounds are not swapped as float bounds are: a top at or below the minimum gives the
    // minimum, so (4, 3) gives 4.
    EXPECT_EQ(Random::Range(4, 3), 4);
    EXPECT_EQ(Random::Range(-1, -100), -1);
}

TEST(RandomTest, IntRangeCoversEveryValueButTheTop) {
    struct Case {
        int min;
        int max;
    };
    // The top is left out: {-5, 0} gives -5 to -1, and {0, 1} gives just 0. The widest case has
    // seven values, so 2000 draws are ample to meet each of them.
    const Case cases[] = {{0, 1}, {0, 3}, {-2, 2}, {-5, 0}, {1000, 1007}};
    Random::InitState(21);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            seen.insert(Random::Range(c.min, c.max));
        }
        std::set<int> expected;
        for (int v = c.min; v < c.max; ++v) {
            expected.insert(v);
        }
        EXPECT_EQ(seen, expected) << "Range(" << c.min << ", " << c.max << ")";
    }
}

TEST(RandomTest, IntRangeSpanningAllIntsStaysBelowItsTop) {
    Random::InitState(13);
    // The width of this range is 2^32 - 1, too large for an int, so it has to be worked out in an
    // unsigned or wider type.
    const int top = std::numeric_limits<int>::max();
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < kDraws; ++i) {
        int value = Random::Range(std::numeric_limits<int>::min(), top);
        ASSERT_LT(value, top);
        // Seeing both signs rules out a width that shrank to one half of the range.
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, IntRangeIsUniform) {
    constexpr int kBuckets = 10;
    constexpr int kPerBucket = 10000;
    std::array<int, kBuckets> counts{};
    Random::InitState(17);
    for (int i = 0; i < kBuckets * kPerBucket; ++i) {
        ++counts[Random::Range(0, kBuckets)];
    }
    for (int count : counts) {
        // Five percent is 500. A bucket's count has a standard deviation of sqrt(100000 * 0.1 *
        // 0.9), about 95, so a fair source stays well inside.
        EXPECT_NEAR(count, kPerBucket, kPerBucket * 0.05);
    }
}

TEST(RandomTest, GeometricDrawsStayOnOrInsideTheUnitShapes) {
    Random::InitState(19);
    for (int i = 0; i < kDraws; ++i) {
        glm::vec2 disc = Random::insideUnitCircle();
        // Points in the disc and the ball are held to 1 with no tolerance. Points on the sphere
        // get 1e-5, since rounding their coordinates moves the length slightly off 1.
        ASSERT_LE(disc.x * disc.x + disc.y * disc.y, 1.0f);
        glm::vec3 ball = Random::insideUnitSphere();
        ASSERT_LE(ball.x * ball.x + ball.y * ball.y + ball.z * ball.z, 1.0f);
        glm::vec3 sphere = Random::onUnitSphere();
        ASSERT_NEAR(std::sqrt(sphere.x * sphere.x + sphere.y * sphere.y + sphere.z * sphere.z), 1.0f, 1e-5f);
    }
}

// A draw stuck in one half or octant would leave the others empty.
TEST(RandomTest, OnUnitSphereReachesEveryOctant) {
    Random::InitState(23);
    std::set<int> octants;
    for (int i = 0; i < 1000; ++i) {
        glm::vec3 p = Random::onUnitSphere();
        // Each positive coordinate sets a bit of its own, which numbers the octants 0 to 7: signs
        // (+, -, +) give 1 | 0 | 4 = 5.
        octants.insert((p.x > 0 ? 1 : 0) | (p.y > 0 ? 2 : 0) | (p.z > 0 ? 4 : 0));
    }
    EXPECT_EQ(octants.size(), 8u);
}

} // namespace
} // namespace engine
