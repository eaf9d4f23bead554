#include "PathFixture.h"

#include <set>
#include <vector>

namespace Zor {
namespace {

using NavMeshPoolTest = PathFixture;

// The pool keeps 20 idle paths: borrowing more makes new ones, returning a 21st drops the oldest, and
// a returned path comes back out cleared, keeping its storage.
TEST_F(NavMeshPoolTest, KeepsTwentyPathsAndDropsTheOldestWhenAFullPoolTakesAnother) {
    NavMeshPoolMgr& pool = PoolMgrCollection::navMeshPathMgr;
    ASSERT_EQ(pool.capacity(), 20);
    std::vector<std::shared_ptr<NavMeshPoolObj>> borrowed;
    for (int i = 0; i < 21; ++i) {
        borrowed.push_back(pool.Spawn());
        ASSERT_NE(borrowed.back(), nullptr);
        borrowed.back()->path.corners.assign(4, glm::vec3(static_cast<float>(i)));
    }
    EXPECT_EQ(std::set(borrowed.begin(), borrowed.end()).size(), 21u) << "each borrower has a path of its own";

    for (const auto& path : borrowed) {
        pool.Despawn(path);
    }
    EXPECT_EQ(pool.idleCount(), 20);
    EXPECT_FALSE(borrowed[0]->despawned) << "the oldest was dropped";
    pool.Despawn(borrowed[20]);
    EXPECT_EQ(pool.idleCount(), 20) << "a path already back is not queued twice";

    const std::shared_ptr<NavMeshPoolObj> again = pool.Spawn();
    EXPECT_EQ(again, borrowed[1]);
    EXPECT_TRUE(again->path.corners.empty());
    EXPECT_GE(again->path.corners.capacity(), 4u);
}

// A request borrows one path and returns it before it ends, whatever the answer: repeated requests
// (the melee steering asks every frame) keep reusing the same path, and a request while every pooled
// path is lent still finds its way.
TEST_F(NavMeshPoolTest, RequestsReturnTheirPathAndReuseIt) {
    NavMeshPoolMgr& pool = PoolMgrCollection::navMeshPathMgr;
    for (int i = 0; i < 30; ++i) {
        ai->SetDestination(i % 2 ? kEast : glm::vec3(40, 0, 0), 1);
        ASSERT_EQ(pool.idleCount(), 1);
    }
    const std::shared_ptr<NavMeshPoolObj> path = pool.Spawn();
    ASSERT_EQ(pool.idleCount(), 0);
    ai->SetDestination(kEast, 1);
    EXPECT_TRUE(ai->HasTargetPoint());
    pool.Despawn(path);
    ai->SetDestination(kWest + glm::vec3(3, 0, 0), 1);
    EXPECT_EQ(pool.Spawn(), path) << "the oldest idle path is lent first";
}

// The end of a game forgets the idle paths with the other pools' idle objects; the next request makes
// a new one.
TEST_F(NavMeshPoolTest, TheGameEndForgetsTheIdlePaths) {
    NavMeshPoolMgr& pool = PoolMgrCollection::navMeshPathMgr;
    const std::shared_ptr<NavMeshPoolObj> path = pool.Spawn();
    pool.Despawn(path);
    engine::GameObject::Create("Pools")->AddComponent<PoolMgrCollection>()->OnGameEnd();
    EXPECT_EQ(pool.idleCount(), 0);
    ai->SetDestination(kEast, 1);
    EXPECT_TRUE(ai->HasTargetPoint());
    EXPECT_NE(pool.Spawn(), path);
}

} // namespace
} // namespace Zor
