/*
 * Checks that the coin round's static data, scene objects and prefabs fit together, mostly without
 * playing the round. The fixture supplies a started round through main, plus and spawning, and the
 * tests compare its parts with one another: spawn points with opponents, spouts with the arena,
 * coin kinds with their pools. The floor's navigation mesh is probed around the edge, and each
 * coin pusher is built from its prefab to measure its pushing box.
 */
#include "CoinRoundFixture.h"

#include "data/static/SDBonusGameGener.h"
#include "data/static/SDRole.h"
#include "data/static/SDWeapon.h"
#include "game/MapManager.h"
#include "game/coinround/GenerCoinObj.h"

#include "engine/assets/Assets.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/scene/LayerMask.h"
#include "engine/serial/Instantiate.h"

namespace Zor {
namespace {

using CoinRoundContentTest = CoinRoundFixture;

TEST_F(CoinRoundContentTest, TheArenaHasItsSpoutsKindsWallAndASpawnPointMoreThanItsOpponents) {
    const StaticData::SDBonusGameGener* row = StaticData::SDBonusGameGener::First();
    ASSERT_NE(row, nullptr);
    // One point for each generated opponent and one more for the user.
    EXPECT_EQ(static_cast<int>(SpawnPoints().size()), row->generateCount + 1);
    for (const std::string& id : row->roles) {
        const StaticData::SDRole* role = StaticData::SDRole::GetData(id);
        ASSERT_NE(role, nullptr) << id;
        for (const std::string& weapon : role->initWeaponID) {
            EXPECT_NE(StaticData::SDWeapon::GetData(weapon), nullptr) << id << " carries " << weapon;
        }
    }
    const MapManager* map = main->mapMng.get();
    ASSERT_NE(map, nullptr);
    EXPECT_GT(map->radius, 5);
    for (const glm::vec3& point : SpawnPoints()) {
        EXPECT_FALSE(map->IsPointOutside(point, 1)) << "a spawn point off the arena";
    }
    ASSERT_FALSE(plus->coinGenerPointsList.empty());
    for (const engine::Ref<GenerCoinObj>& spout : plus->coinGenerPointsList) {
        ASSERT_TRUE(spout);
        EXPECT_GT(spout->interval, 0);
        // A spout's running time must cover the whole round, or it would run dry before the clock
        // does.
        EXPECT_GE(spout->totalGenerTime, plus->totalBatteCD);
        EXPECT_FALSE(spout->generPos.empty());
        for (const engine::Ref<engine::Transform>& at : spout->generPos) {
            ASSERT_TRUE(at);
            // The negative margin makes the test stricter than for the spawn points: a drop point
            // must be well clear of the edge, not just within it.
            EXPECT_FALSE(map->IsPointOutside(at->position(), -2)) << "a spout drops coins near the edge";
        }
    }
    ASSERT_TRUE(plus->airwall);
    EXPECT_TRUE(spawning->groundCollider) << "no floor lets the fighters through when the clock runs out";
    // The order matters: each entry is matched by index with generCoinDatasList, so the coin must
    // come first and the diamond second.
    const std::pair<const char*, const char*> kinds[] = {{"Coin", BonusPushObj::kCoinID},
                                                         {"Diamond", BonusPushObj::kDiamondID}};
    ASSERT_EQ(plus->generCoinDatasList.size(), std::size(kinds));
    int pooled = 0;
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const BattleCoinData& kind = plus->generCoinDatasList[i];
        ASSERT_TRUE(kind.prefab);
        EXPECT_EQ(kind.key, kinds[i].first);
        EXPECT_GT(kind.priority, 0);
        const BonusPushObj* coin = kind.prefab->GetComponent<BonusPushObj>();
        ASSERT_NE(coin, nullptr) << kind.key;
        EXPECT_EQ(coin->itemID, kinds[i].second);
        EXPECT_GT(coin->count, 0);
        EXPECT_EQ(kind.prefab->layer(), engine::LayerMask::NameToLayer(Const::BattleCoinMask));
        // The preload filled the kind's pool to its share of the arena.
        EXPECT_EQ(main->poolMgrCollection->battlCoinMgrsDic.at(kind.key)->idleCount(), kind.expectedCount);
        pooled += kind.expectedCount;
    }
    // The pools may together hold fewer coins than the arena's limit, but not more.
    EXPECT_LE(pooled, plus->maxCoinCount);
}

TEST_F(CoinRoundContentTest, TheFloorHasANavigationMeshThatEndsAtTheEdge) {
    ASSERT_TRUE(engine::NavMesh::HasMesh());
    const float radius = main->mapMng->radius;
    // Samples the centre and two points 2 units inside the edge; with a radius of 10 these are x =
    // 8 and z = -8.
    for (const glm::vec3& point :
         {glm::vec3(0, 0, 0), glm::vec3(radius - 2, 0, 0), glm::vec3(0, 0, 2 - radius)}) {
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(point, hit, 0.5f, engine::NavMesh::AllAreas))
            << point.x << " " << point.z;
        EXPECT_NEAR(hit.position.y, 0, 0.3f);
    }
    // The point lies 3 units past the edge and the search reaches 1, so the mesh may overhang the
    // edge by less than 2 units before this fails.
    engine::NavMeshHit beyond;
    EXPECT_FALSE(
        engine::NavMesh::SamplePosition(glm::vec3(radius + 3, 0, 0), beyond, 1, engine::NavMesh::AllAreas));
}

TEST_F(CoinRoundContentTest, BothCoinPushersCarryAPushingBoxInFrontOfThePlank) {
    for (const char* id : {"CoinPusher", "CoinPusher2"}) {
        const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData(id);
        ASSERT_NE(row, nullptr) << id;
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Weapon/" + row->handPrefab);
        ASSERT_NE(prefab, nullptr) << row->handPrefab;
        // Placed at z = 0 with no rotation, so the box centre's world z read below is directly its
        // distance in front of the holder.
        engine::GameObject* hand = engine::Instantiate(*prefab, glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0));
        const CoinPusherPlus* pusher = hand->GetComponentInChildren<CoinPusherPlus>();
        ASSERT_NE(pusher, nullptr) << id;
        ASSERT_TRUE(pusher->col) << id;
        EXPECT_TRUE(pusher->weapon) << id;
        const glm::vec3 size = pusher->GetPushingExtends();
        // A single side of zero makes the product zero, so one check covers all three sides.
        EXPECT_GT(size.x * size.y * size.z, 0) << id;
        EXPECT_GT(pusher->GetPushingCenter().z, 1) << id << ": the box is in front of the holder";
        // Destroyed at once, so the first pusher is gone before the second is built.
        engine::Runtime::Get().DestroyNow(hand);
    }
}

} // namespace
} // namespace Zor
