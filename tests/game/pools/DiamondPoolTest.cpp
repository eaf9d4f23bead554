/*
 * Checks the diamond pool, one static pool reached through the class, from preload to game end.
 * Preloading fills it with 20 hidden diamonds; spawning shows one, despawning hides it and puts it
 * back, and the end of the game empties the pool.
 */
#include "tests/game/pools/PoolFixture.h"

#include "fighters/items/Diamond.h"

#include "engine/scene/GameObject.h"

namespace Zor {
namespace {

using DiamondPoolTest = PoolFixture;

TEST_F(DiamondPoolTest, PreloadFillsThePoolWithHiddenDiamondsThatPointBackToTheirEntries) {
    pools->PreLoadDiamond();
    DiamondPoolMgr& pool = PoolMgrCollection::diamondPoolMgr;
    EXPECT_EQ(pool.capacity(), 20);
    EXPECT_EQ(pool.idleCount(), 20);
    const std::shared_ptr<DiamondPoolObj> entry = pool.Spawn();
    ASSERT_TRUE(entry && entry->diamond);
    // The diamond holds its entry weakly, so the two do not keep each other alive.
    EXPECT_EQ(entry->diamond->poolObj.lock(), entry);
    EXPECT_TRUE(entry->diamond->gameObject()->activeSelf()) << "spawning shows the diamond";
    pool.Despawn(entry);
    EXPECT_FALSE(entry->diamond->gameObject()->activeSelf()) << "returning hides it";
    EXPECT_EQ(pool.idleCount(), 20);
}

TEST_F(DiamondPoolTest, AfterTheGameEndsTheNextSpawnMakesANewDiamond) {
    pools->PreLoadDiamond();
    const std::shared_ptr<DiamondPoolObj> queued = PoolMgrCollection::diamondPoolMgr.Spawn();
    PoolMgrCollection::diamondPoolMgr.Despawn(queued);
    pools->OnGameEnd();
    EXPECT_EQ(PoolMgrCollection::diamondPoolMgr.idleCount(), 0);
    const std::shared_ptr<DiamondPoolObj> fresh = PoolMgrCollection::diamondPoolMgr.Spawn();
    ASSERT_TRUE(fresh && fresh->diamond);
    // The test still holds queued, so a new entry cannot share its address.
    EXPECT_NE(fresh, queued);
    EXPECT_TRUE(fresh->diamond->gameObject()->activeSelf());
}

} // namespace
} // namespace Zor
