/*
 * Checks the order in which PoolMgr reuses, drops and creates objects, and which hooks it calls on
 * the way. Items write each hook call with their name into a trace owned by the fixture, and the
 * tests compare that trace with the expected sequence.
 */
#include "framework/pools/PoolMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Framework {
namespace {

class Item : public PoolObj {
public:
    Item(std::string name, std::vector<std::string>* trace) : name(std::move(name)), trace(trace) {}

    // Each hook calls its base version first, so PoolObj's own handling still takes place.
    void OnSpawn() override {
        PoolObj::OnSpawn();
        trace->push_back("spawn " + name);
    }
    void OnDespawn() override {
        PoolObj::OnDespawn();
        trace->push_back("despawn " + name);
    }
    void OnClear() override {
        PoolObj::OnClear();
        trace->push_back("clear " + name);
    }

    std::string name;
    std::vector<std::string>* trace;
};

class ItemPool : public PoolMgr<Item> {
public:
    ItemPool(int capacity, std::vector<std::string>* trace) : PoolMgr(capacity), trace(trace) {}

    // The fixed name tells a freshly made item from a reused one.
    std::shared_ptr<Item> GeneratePoolObj() override { return std::make_shared<Item>("new", trace); }

    // Borrowed from the fixture, which outlives the pools local to its tests.
    std::vector<std::string>* trace;
};

class PoolMgrTest : public ::testing::Test {
protected:
    std::shared_ptr<Item> Make(const char* name) { return std::make_shared<Item>(name, &trace); }

    std::vector<std::string> trace;
};

TEST_F(PoolMgrTest, AFullPoolDropsItsOldestIdleObject) {
    ItemPool pool(2, &trace);
    auto a = Make("A");
    auto b = Make("B");
    auto c = Make("C");
    // With room for two, A and B fill the pool. Despawning C first clears A, the oldest, and only
    // then calls C's own hook.
    pool.Despawn(a);
    pool.Despawn(b);
    pool.Despawn(c);
    EXPECT_EQ(trace, (std::vector<std::string>{"despawn A", "despawn B", "clear A", "despawn C"}));
    EXPECT_FALSE(a->despawned);

    trace.clear();
    // Idle objects come back oldest first: B, then C. The third call finds the pool empty and
    // generates one, which gets the spawn hook too.
    EXPECT_EQ(pool.Spawn(), b);
    EXPECT_EQ(pool.Spawn(), c);
    auto made = pool.Spawn();
    EXPECT_EQ(made->name, "new");
    EXPECT_FALSE(made->despawned);
    EXPECT_EQ(trace, (std::vector<std::string>{"spawn B", "spawn C", "spawn new"}));
}

TEST_F(PoolMgrTest, DespawnIgnoresNullAndObjectsAlreadyIdle) {
    ItemPool pool(3, &trace);
    auto a = Make("A");
    pool.Despawn(nullptr);
    pool.Despawn(a);
    // Accepting the same object twice would let two later Spawn calls hand it out to two users.
    pool.Despawn(a);
    EXPECT_EQ(trace, std::vector<std::string>{"despawn A"});
    EXPECT_EQ(pool.idleCount(), 1);
}

TEST_F(PoolMgrTest, ClearForgetsIdleObjectsWithoutHooks) {
    ItemPool pool(2, &trace);
    pool.Despawn(Make("A"));
    // Drops the "despawn A" entry, so only hooks called by Clear could appear.
    trace.clear();
    pool.Clear();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(pool.Spawn()->name, "new");
}

TEST_F(PoolMgrTest, AZeroCapacityPoolKeepsNothing) {
    ItemPool pool(0, &trace);
    pool.Despawn(Make("A"));
    // The object is cleared straight away, without a despawn hook, since it never becomes idle.
    EXPECT_EQ(trace, std::vector<std::string>{"clear A"});
    EXPECT_EQ(pool.idleCount(), 0);
}

} // namespace
} // namespace Framework
