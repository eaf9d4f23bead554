/*
 * Compares the engine's StableSort with std::stable_sort on random items, and checks that its
 * scratch buffer is reused between sorts. Each item remembers its place in the input, which makes
 * a swap of equal keys visible. Seeds are fixed before any items are drawn, so a failing case
 * fails the same way again.
 */
#include "engine/core/StableSort.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// A key with many repeats, and where the item stood, so the order among equal keys shows.
struct Item {
    int key = 0;
    int place = 0;
    // Compares the place as well as the key; with the key alone, an unstable sort would pass.
    bool operator==(const Item&) const = default;
};

// Must look at the key only, since ordering by place would hide a loss of stability.
bool ByKey(const Item& a, const Item& b) {
    return a.key < b.key;
}

std::vector<Item> Shuffled(int count, int keys) {
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        // The place is the index in the unsorted input, so equal keys must end up with rising
        // places.
        items.push_back({Random::Range(0, keys), i});
    }
    return items;
}

struct SortCase {
    int count;
    int keys;
};

class StableSortTest : public ::testing::TestWithParam<SortCase> {
protected:
    void SetUp() override { Random::InitState(11); }
};

TEST_P(StableSortTest, OrdersLikeTheStandardStableSort) {
    std::vector<Item> items = Shuffled(GetParam().count, GetParam().keys);
    std::vector<Item> expected = items;
    std::stable_sort(expected.begin(), expected.end(), ByKey);
    std::vector<Item> scratch;
    StableSort(items, scratch, ByKey);
    EXPECT_EQ(items, expected);
}

// Around the insertion runs, odd merges and a last run alone; few keys make long stretches of equals.
INSTANTIATE_TEST_SUITE_P(Sizes, StableSortTest,
                         ::testing::Values(SortCase{0, 3}, SortCase{1, 3}, SortCase{2, 1}, SortCase{15, 4},
                                           SortCase{16, 4}, SortCase{17, 4}, SortCase{33, 2},
                                           SortCase{100, 5}, SortCase{1000, 7}, SortCase{1000, 1000},
                                           SortCase{4097, 3}));

TEST(StableSortScratchTest, ASortOfNoMoreItemsThanBeforeKeepsTheScratchItHas) {
    Random::InitState(5);
    std::vector<Item> scratch;
    std::vector<Item> items = Shuffled(500, 9);
    StableSort(items, scratch, ByKey);
    const size_t grown = scratch.capacity();
    ASSERT_GE(grown, items.size());
    const Item* buffer = scratch.data();
    // The first size equals that of the sort which grew the buffer and the others are smaller, so
    // none of them has a reason to allocate.
    for (int count : {500, 120, 17}) {
        std::vector<Item> next = Shuffled(count, 9);
        StableSort(next, scratch, ByKey);
        EXPECT_TRUE(std::is_sorted(next.begin(), next.end(), ByKey));
    }
    EXPECT_EQ(scratch.capacity(), grown);
    // The same address shows that the buffer wasn't replaced by another one of equal capacity.
    EXPECT_EQ(scratch.data(), buffer);
}

} // namespace
