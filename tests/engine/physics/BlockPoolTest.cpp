#include "engine/physics/BlockPool.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// Counts its lives, and carries a value that would be overwritten if two live objects shared room.
struct alignas(16) Counted {
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() { --alive; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    int value;
    float padding[7] = {};
    static inline int alive = 0;
};

TEST(BlockPoolTest, ObjectsAcrossManyBlocksKeepTheirOwnRoomAndAreDestroyedOnce) {
    using Pool = BlockPool<Counted, 4>;
    std::vector<Pool::Handle> handles;
    for (int i = 0; i < 50; ++i) {
        handles.push_back(Pool::Make(i));
    }
    EXPECT_EQ(Counted::alive, 50);
    // Free every other one and make as many again: freed room is used again, live objects keep theirs.
    for (size_t i = 0; i < handles.size(); i += 2) {
        handles[i].reset();
    }
    EXPECT_EQ(Counted::alive, 25);
    for (size_t i = 0; i < handles.size(); i += 2) {
        handles[i] = Pool::Make(100 + static_cast<int>(i));
    }
    for (size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(handles[i]->value, i % 2 == 0 ? 100 + static_cast<int>(i) : static_cast<int>(i));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(handles[i].get()) % 16, 0u);
    }
    handles.clear();
    EXPECT_EQ(Counted::alive, 0);
}

} // namespace
