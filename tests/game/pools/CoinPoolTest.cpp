/*
 * Checks how coins move through pools kept per kind under a string key. InitBattleCoinPoolMgr has
 * to create the pool first; injecting then copies the template into it as an idle coin, spawning
 * takes an idle coin or copies a new one, and despawning hides the coin and queues it in its
 * kind's pool.
 */
#include "tests/game/pools/PoolFixture.h"

#include "game/pools/BattleCoinPoolObj.h"

namespace Zor {
namespace {

// The coin round's coin pools, fed from a coin template the round hands in.
class CoinPoolTest : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        coinTemplate = engine::GameObject::Create("GoldCoin");
    }

    static constexpr const char* kKey = "GoldCoin";
    engine::GameObject* coinTemplate = nullptr;
};

TEST_F(CoinPoolTest, CoinsComeOutHiddenOfTheirKindAndGoBackToTheirKindsPool) {
    pools->InitBattleCoinPoolMgr(kKey, 3);
    const std::shared_ptr<BattleCoinPoolObj> injected = pools->InjectCoinPoolObj(kKey, coinTemplate);
    ASSERT_TRUE(injected && injected->obj);
    EXPECT_NE(injected->obj.get(), coinTemplate) << "a copy of the template";
    EXPECT_FALSE(injected->obj->activeSelf());
    EXPECT_EQ(injected->prefabName, kKey);
    BattleCoinPoolMgr& pool = *pools->battlCoinMgrsDic.at(kKey);
    EXPECT_EQ(pool.idleCount(), 1);

    const std::shared_ptr<BattleCoinPoolObj> reused = pools->SpawnBattleCoin(kKey, coinTemplate);
    EXPECT_EQ(reused, injected);
    EXPECT_FALSE(reused->obj->activeSelf()) << "the coin round shows it itself";
    // The only idle coin is out, so this one is copied from the template.
    const std::shared_ptr<BattleCoinPoolObj> fresh = pools->SpawnBattleCoin(kKey, coinTemplate);
    ASSERT_TRUE(fresh && fresh->obj);
    EXPECT_NE(fresh->obj.get(), reused->obj.get());
    EXPECT_FALSE(fresh->obj->activeSelf());
    EXPECT_EQ(fresh->prefabName, kKey);

    fresh->obj->SetActive(true);
    pools->DespawnBattleCoin(fresh);
    EXPECT_FALSE(fresh->obj->activeSelf());
    // Just fresh is back; reused is still out.
    EXPECT_EQ(pool.idleCount(), 1);
}

TEST_F(CoinPoolTest, AKindWithoutAPoolGetsNothingAndAPoolKeepsItsFirstCapacity) {
    // Injecting and spawning do not create a missing pool: both return null until
    // InitBattleCoinPoolMgr has run for the kind.
    EXPECT_EQ(pools->InjectCoinPoolObj(kKey, coinTemplate), nullptr);
    EXPECT_EQ(pools->SpawnBattleCoin(kKey, coinTemplate), nullptr);
    pools->DespawnBattleCoin(nullptr);

    pools->InitBattleCoinPoolMgr(kKey, 2);
    pools->InjectCoinPoolObj(kKey, coinTemplate);
    pools->InitBattleCoinPoolMgr(kKey, 50);
    BattleCoinPoolMgr& pool = *pools->battlCoinMgrsDic.at(kKey);
    EXPECT_EQ(pool.capacity(), 2);
    EXPECT_EQ(pool.idleCount(), 0) << "made again: emptied";

    pools->InjectCoinPoolObj(kKey, coinTemplate);
    pools->OnGameEnd();
    // The pool reference still holds after the game end: the pool is emptied, not removed.
    EXPECT_EQ(pool.idleCount(), 0);
}

} // namespace
} // namespace Zor
