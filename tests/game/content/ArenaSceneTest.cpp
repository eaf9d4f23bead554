/*
 * Loads the shipped arenas and the home island and checks that their scenes hold what the game's
 * parts look for: drop-in and item points, floor, round wall, breakable walls and coin pad. Most
 * tests loop over the arenas, load one, fetch its components through OnSceneCfg and follow their
 * references to scene objects. Tests that ask MapManager about edges call its Init after the load
 * and before the first query. ExpectOverTheFloor is the shared check for a parent whose children
 * are points.
 */
#include "ArenaContentFixture.h"

#include "ai/controller/RoleAI.h"
#include "data/static/SDNormalFightGener.h"
#include "fighters/scenery/WallBoom.h"
#include "game/MapManager.h"
#include "game/rules/GRHomePlus.h"
#include "game/rules/GameRuleMng.h"
#include "game/rules/ToBonusCoinObj.h"
#include "game/spawning/GameResMng.h"

#include "engine/assets/Assets.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/LayerMask.h"

#include "../../engine/core/LogCapture.h"

#include <algorithm>

namespace Zor {
namespace {

using ArenaSceneTest = ArenaContentFixture;

// Every point below the parent lies over the arena's floor: straight below it, before any wall or prop,
// is the floor at height 0; and the arena does not count it outside.
void ExpectOverTheFloor(const engine::Transform& parent, const MapManager& map) {
    const int ground = engine::LayerMask::NameToLayer(Const::GroundLayerMask);
    // Walls are in the mask so that one standing under a point is hit before the floor, and the
    // layer check then fails.
    const int mask = engine::LayerMask::GetMask({Const::GroundLayerMask, Const::WallLayerMask});
    for (int i = 0; i < parent.childCount(); ++i) {
        const glm::vec3 point = parent.GetChild(i)->position();
        SCOPED_TRACE(parent.GetChild(i)->gameObject()->name);
        EXPECT_FALSE(map.IsPointOutside(point, 1));
        EXPECT_GT(point.y, 0.5f) << "above the floor";
        engine::RaycastHit hit;
        // A miss leaves this helper only: the parent's remaining points go unchecked, but the
        // calling test carries on.
        ASSERT_TRUE(engine::Physics::Raycast(point, {0, -1, 0}, &hit, 50, mask));
        EXPECT_EQ(hit.collider->gameObject()->layer(), ground) << "nothing stands in the way";
        EXPECT_NEAR(hit.point.y, 0, 0.1f);
    }
}

// The home island's parts read the tables and the documents of a booted run, so its scene is run in one
// (tests/game/home/HomeSceneRunTest.cpp).
TEST_F(ArenaSceneTest, EachArenaLoadsAndRunsWithoutAnErrorLine) {
    for (const std::string& scene : Arenas()) {
        SCOPED_TRACE(scene);
        // Created before the load and anew for each scene, so errors during loading are caught too
        // and are reported under the right arena.
        LogCapture log;
        ASSERT_TRUE(Load(scene));
        Frames(30);
        for (const std::string& line : log.lines) {
            // rfind with position 0 tests for a prefix: a line starting with "error" gives 0 and
            // fails, while one with the word further in gives npos and passes.
            EXPECT_NE(line.rfind("error", 0), 0u) << line;
        }
    }
}

TEST_F(ArenaSceneTest, EachArenaHasOneDropInPointMoreThanTheMostOpponentsAndSixMapItemPointsOverItsFloor) {
    // The rows are read from a static list, which has to be filled before the loop below.
    LoadTables({"SDNormalFightGener"});
    int most = 0;
    for (const StaticData::SDNormalFightGener& row : StaticData::SDNormalFightGener::dataList) {
        most = std::max(most, row.generateCount);
    }
    // An empty table would leave the maximum at 0, and the count check below would then pass with
    // a single point.
    ASSERT_GT(most, 0);
    for (const std::string& arena : Arenas()) {
        SCOPED_TRACE(arena);
        ASSERT_TRUE(Load(arena));
        auto* rules = OnSceneCfg<GameRuleMng>();
        auto* spawning = OnSceneCfg<GameResMng>();
        auto* map = OnSceneCfg<MapManager>();
        ASSERT_TRUE(rules && spawning && map);
        // Must come before ExpectOverTheFloor, which asks the map whether points lie outside.
        map->Init();
        const engine::Transform* rebirth = rules->rebirthPointsParent.get();
        ASSERT_NE(rebirth, nullptr);
        // If the largest generateCount were 5, six points would be the fewest accepted; extra
        // points do no harm, unlike the item points, which must number exactly six.
        EXPECT_GE(rebirth->childCount(), most + 1);
        ExpectOverTheFloor(*rebirth, *map);
        const engine::Transform* items = spawning->mapItemGenerParent.get();
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->childCount(), 6);
        ExpectOverTheFloor(*items, *map);
    }
}

TEST_F(ArenaSceneTest, OnlyEachArenasRimCountsAsNearTheEdgeSoAFighterLandsClearOfIt) {
    for (const std::string& arena : Arenas()) {
        SCOPED_TRACE(arena);
        ASSERT_TRUE(Load(arena));
        auto* rules = OnSceneCfg<GameRuleMng>();
        auto* map = OnSceneCfg<MapManager>();
        // The parent is tested here as well because it is dereferenced below without another
        // check.
        ASSERT_TRUE(rules && map && rules->rebirthPointsParent);
        map->Init();
        EXPECT_GT(map->nearEdgeDistance, 0) << "a fighter at the very edge still counts as near it";
        const engine::Transform& rebirth = *rules->rebirthPointsParent;
        for (int i = 0; i < rebirth.childCount(); ++i) {
            // Drops the height and keeps the ground position: a point at (3, 8, -2) lands at (3,
            // 0, -2).
            const glm::vec3 landing = rebirth.GetChild(i)->position() * glm::vec3(1, 0, 1);
            SCOPED_TRACE(rebirth.GetChild(i)->gameObject()->name);
            // Within nearEdgeDistance a fighter hides; within a fighter's radius more it steps back.
            EXPECT_FALSE(map->IsPointNearEdge(landing, RoleAI::kRoleRadius))
                << "lands " << map->GetMinEdgeDistance(landing) << " from the edge";
        }
    }
}

TEST_F(ArenaSceneTest, EachArenaNamesItsFloorWinObjectHiddenThingsAndAnInactiveRoundWall) {
    for (const std::string& arena : Arenas()) {
        SCOPED_TRACE(arena);
        ASSERT_TRUE(Load(arena));
        auto* rules = OnSceneCfg<GameRuleMng>();
        auto* spawning = OnSceneCfg<GameResMng>();
        ASSERT_TRUE(rules && spawning);
        EXPECT_EQ(rules->fixedEnemyGenerCount, 0);
        ASSERT_NE(rules->roundWall.get(), nullptr);
        EXPECT_FALSE(rules->roundWall->activeSelf()) << "shown only in the tutorial's first battle";
        EXPECT_GE(rules->roundWall->transform()->childCount(), 6);
        ASSERT_NE(spawning->groundCollider.get(), nullptr);
        // Compares object identity, so a collider on some other object fails even if it is a floor
        // too.
        EXPECT_EQ(spawning->groundCollider->gameObject(), Object("World/Arena/Ground"));
        EXPECT_EQ(spawning->winObjName, "WinPlatform");
        // The scene stores only a name, so this proves that the name leads to a prefab under
        // UI_PATH.
        EXPECT_NE(engine::Assets::LoadPrefab(Const::UI_PATH + spawning->winObjName), nullptr);
        // Pointers let one loop cover both lists without copying them.
        for (const auto* list : {&spawning->roleStartWinHiding, &spawning->roleEndWinHiding}) {
            EXPECT_FALSE(list->empty());
            for (const engine::Ref<engine::GameObject>& hidden : *list) {
                // A list can have entries and still hold a reference that leads to no object, so
                // each one is resolved.
                EXPECT_NE(hidden.get(), nullptr);
            }
        }
    }
}

TEST_F(ArenaSceneTest, TheBreakableWallsCarryTheTagsTheAiHidesBehindWithTheirPathPointsAndObstacle) {
    struct Wall {
        const char* name;
        const char* tag;
    };
    for (const std::string& arena : Arenas()) {
        ASSERT_TRUE(Load(arena));
        // Each wall pairs an object name with the exact tag it must carry; the glass window is
        // expected to have none of the hiding tags.
        for (const Wall& wall : {Wall{"WoodFence", "TreeOrigin"}, Wall{"RockPile", "RockOrigin"},
                                 Wall{"GlassWindow", "Untagged"}}) {
            SCOPED_TRACE(arena + "/" + wall.name);
            engine::GameObject* root = Object(std::string("World/Arena/Scenery/") + wall.name);
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->tag, wall.tag);
            const WallBoom* boom = root->GetComponent<WallBoom>();
            ASSERT_NE(boom, nullptr);
            EXPECT_FALSE(boom->childsList.empty()) << "the pieces are the wall's, not its path data";
            const engine::Transform* path = root->transform()->Find("PathPoint");
            ASSERT_NE(path, nullptr);
            EXPECT_EQ(path->childCount(), 4);
            EXPECT_NEAR(path->position().y, 0, 0.05f) << "on the ground";
            const engine::Transform* obstacle = root->transform()->Find("NavObstacle");
            ASSERT_NE(obstacle, nullptr);
            const auto* shape = obstacle->gameObject()->GetComponent<engine::NavMeshObstacle>();
            ASSERT_NE(shape, nullptr);
            // The distance check below uses half the size along x and z, which describes the
            // outline only for a box.
            EXPECT_EQ(shape->shape, engine::NavMeshObstacleShape::Box);
            // The path points stand off the wall on all four sides.
            for (int i = 0; i < path->childCount(); ++i) {
                const glm::vec3 offset = path->GetChild(i)->localPosition();
                // Clearing the box along one axis is enough, hence the larger value. For a size of
                // 4 by 1 and an offset of (0, 0, 1.25), x gives -2 and z gives 0.75, which passes.
                // Offset and size are compared as stored, so the path points and the obstacle need
                // the same centre, axes and scale.
                EXPECT_GT(std::max(std::abs(offset.x) - shape->size.x / 2, std::abs(offset.z) - shape->size.z / 2),
                          0.5f);
            }
        }
    }
}

TEST_F(ArenaSceneTest, TheHomeIslandHidesItsCoinRoundPadUntilTheMeterIsFull) {
    ASSERT_TRUE(Load("Home"));
    auto* home = OnSceneCfg<GRHomePlus>();
    auto* rules = OnSceneCfg<GameRuleMng>();
    ASSERT_TRUE(home && rules);
    ASSERT_NE(home->toBattleCoinObj.get(), nullptr);
    EXPECT_EQ(home->toBattleCoinObj.get(), Object("World/ToBonusCoin"));
    // The pad has to exist in the scene while switched off, so it is reached through the
    // component's reference and compared with the object at its path.
    EXPECT_FALSE(home->toBattleCoinObj->activeSelf());
    EXPECT_NE(home->toBattleCoinObj->GetComponent<ToBonusCoinObj>(), nullptr);
    ASSERT_NE(rules->rebirthPointsParent.get(), nullptr);
    EXPECT_GE(rules->rebirthPointsParent->childCount(), 1);
}

} // namespace
} // namespace Zor
