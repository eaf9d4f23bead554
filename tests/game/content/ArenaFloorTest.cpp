/*
 * Checks how an arena's floor holds and releases fighters: first through the collision settings
 * between layers, then with balls dropped in each loaded arena, and last by scaling one arena's
 * ground. The layer test covers the pairings the drop test depends on, where the floor moves to
 * the block layer while the win platform stays solid. The drop test reads its results as ball
 * heights after a number of frames. GameResMng in the loaded scene supplies the ground collider
 * that the last two tests change.
 */
#include "ArenaContentFixture.h"

#include "game/spawning/GameResMng.h"

#include "engine/assets/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/LayerMask.h"
#include "engine/serial/Instantiate.h"

namespace Zor {
namespace {

using ArenaFloorTest = ArenaContentFixture;

int Layer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

// Physics stores which pairs are ignored, so the flag is inverted here to let the tests state
// which pairs meet.
bool Collide(const char* a, const char* b) {
    return !engine::Physics::GetIgnoreLayerCollision(Layer(a), Layer(b));
}

// The layers a fighter's bones are on: its own, while the rescue hand holds it (only the ground meets
// them), and while it rides.
constexpr const char* kBoneLayers[] = {Const::RoleLayerMask, Const::OnlyGroundMask, Const::RiderMask};

// A ball on the fighters' bone layer, standing in for a fighter's feet.
engine::Rigidbody* Ball(const glm::vec3& position) {
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->SetLayer(Layer(Const::RoleLayerMask));
    ball->transform()->SetPosition(position);
    // With a radius of 0.3 the centre rests at height 0.3 on a floor at 0, the value the drop test
    // expects.
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    return ball->AddComponent<engine::Rigidbody>();
}

float Height(const engine::Rigidbody* body) {
    return body->transform()->position().y;
}

TEST_F(ArenaFloorTest, TheBlockLayerLetsFightersThroughWhileTheFloorAndTheWinPlatformHoldThem) {
    auto prefab = engine::Assets::LoadPrefab(std::string(Const::UI_PATH) + "WinPlatform");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* win = engine::Instantiate(*prefab);
    const engine::Transform* edges = win->transform()->Find("WinEdges");
    ASSERT_NE(edges, nullptr);
    // Both layers are read from the prefab's objects, so the checks follow the layers it really
    // ships with. The first edge piece stands for the others.
    const std::string platformLayer = engine::LayerMask::LayerToName(win->layer());
    const std::string edgesLayer = engine::LayerMask::LayerToName(edges->GetChild(0)->gameObject()->layer());
    for (const char* bones : kBoneLayers) {
        SCOPED_TRACE(bones);
        EXPECT_FALSE(Collide(Const::BlockMask, bones));
        EXPECT_TRUE(Collide(Const::GroundLayerMask, bones));
        EXPECT_TRUE(Collide(platformLayer.c_str(), bones));
    }
    EXPECT_FALSE(Collide(Const::BlockMask, Const::RolePickMask)) << "no pick-up through the floor either";
    // The edges are checked against two of the three bone layers; the platform itself has to hold
    // all three.
    EXPECT_TRUE(Collide(edgesLayer.c_str(), Const::RoleLayerMask));
    EXPECT_TRUE(Collide(edgesLayer.c_str(), Const::RiderMask));
    // Moving the floor to the block layer must drop fighters alone: items, coins and walls still
    // meet it.
    for (const char* kept : {"Default", Const::ItemLayerName, Const::BattleCoinMask, Const::WallLayerMask}) {
        SCOPED_TRACE(kept);
        EXPECT_TRUE(Collide(Const::BlockMask, kept));
    }
}

TEST_F(ArenaFloorTest, AfterTheWinTheWinnerStandsOnThePlatformUntilItsEdgesGoAndThenFallsThroughTheFloor) {
    auto prefab = engine::Assets::LoadPrefab(std::string(Const::UI_PATH) + "WinPlatform");
    ASSERT_NE(prefab, nullptr);
    for (const std::string& arena : Arenas()) {
        SCOPED_TRACE(arena);
        ASSERT_TRUE(Load(arena));
        const auto* spawning = OnSceneCfg<GameResMng>();
        ASSERT_TRUE(spawning && spawning->groundCollider.get());
        const glm::vec3 spot(2, 0, -2);
        engine::Rigidbody* winner = Ball(spot + glm::vec3(0, 1, 0));
        // Five units along x puts this ball beside the platform, so once the floor changes layer
        // nothing is left under it.
        engine::Rigidbody* loser = Ball(spot + glm::vec3(5, 1, 0));
        Frames(60);
        EXPECT_NEAR(Height(winner), 0.3f, 0.1f) << "the floor holds fighters during the fight";

        // The platform is placed before the floor changes layer, so the winner has support at the
        // moment the floor lets go.
        engine::GameObject* win = engine::Instantiate(*prefab, spot, glm::quat(1, 0, 0, 0));
        spawning->groundCollider->gameObject()->SetLayer(Layer(Const::BlockMask));
        Frames(60);
        // A ball resting on the floor would stay near 0.3, so a height below -2 shows it went
        // through.
        EXPECT_LT(Height(loser), -2) << "the floor no longer holds a fighter";
        EXPECT_GT(Height(winner), 0.2f) << "the platform holds the winner";
        engine::Transform* edges = win->transform()->Find("WinEdges");
        ASSERT_NE(edges, nullptr);
        // Knocked sideways, the winner stays inside the edges.
        winner->SetVelocity({6, 0, 0});
        Frames(60);
        EXPECT_GT(Height(winner), 0.2f) << "the edges keep the winner on";

        edges->gameObject()->SetActive(false);
        // The same push as before, so the missing edges are the only difference between the two
        // outcomes.
        winner->SetVelocity({6, 0, 0});
        // This run is longer than the others because the ball must first roll to the platform's
        // border and then fall.
        Frames(90);
        EXPECT_LT(Height(winner), -2) << "without its edges the winner rolls off and falls";
    }
}

TEST_F(ArenaFloorTest, TheCircleArenasFloorScalesAboutItsCentreAndKeepsItsHeight) {
    ASSERT_TRUE(Load("01 - Worlds 1"));
    const auto* spawning = OnSceneCfg<GameResMng>();
    ASSERT_TRUE(spawning && spawning->groundCollider.get());
    engine::Transform* ground = spawning->groundCollider->transform();
    const int mask = engine::LayerMask::GetMask({Const::GroundLayerMask});
    // Casts from height 5 down to -5 against the ground layer alone, so walls and props are not
    // mistaken for floor. An empty result means there is no floor at that spot.
    auto floorAt = [mask](float x, float z) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast({x, 5, z}, {0, -1, 0}, &hit, 10, mask) ? std::optional<float>(hit.point.y)
                                                                                : std::nullopt;
    };
    ASSERT_TRUE(floorAt(12, 0).has_value());
    EXPECT_NEAR(*floorAt(12, 0), 0, 0.05f);
    const engine::Transform* looks = ground->Find("Looks/Platform");
    ASSERT_NE(looks, nullptr);
    // The looks' extent in world axes, from their own unit axes.
    auto extent = [looks] {
        // Each length includes the scale of the parents and ignores rotation. The lambda reads the
        // transform anew at each call, so it serves both before and after the shrink.
        return glm::vec3(glm::length(looks->TransformVector({1, 0, 0})), glm::length(looks->TransformVector({0, 1, 0})),
                         glm::length(looks->TransformVector({0, 0, 1})));
    };
    const glm::vec3 before = extent();
    EXPECT_NEAR(before.x, 28, 1e-3f) << "the platform's looks span the arena";

    // What the shrinking circle does to it for a radius from 14 to 7.
    const glm::vec3 scale = ground->localScale();
    // Local x and y are halved and z is kept, because the ground's local z points up in the world:
    // the checks below expect world x and z to halve and the height to stay.
    ground->SetLocalScale({scale.x * 0.5f, scale.y * 0.5f, scale.z});
    Frames(1);
    // With the radius down from 14 to 7, the points at 12 and 8 lie outside and those at 6 inside.
    EXPECT_FALSE(floorAt(12, 0).has_value());
    EXPECT_FALSE(floorAt(0, -8).has_value());
    // Asserted first, since the next lines dereference the results.
    ASSERT_TRUE(floorAt(6, 0).has_value() && floorAt(0, -6).has_value());
    EXPECT_NEAR(*floorAt(6, 0), 0, 0.05f);
    EXPECT_NEAR(*floorAt(0, -6), 0, 0.05f);
    const glm::vec3 shrunk = extent();
    EXPECT_NEAR(shrunk.x, before.x * 0.5f, 1e-3f);
    EXPECT_NEAR(shrunk.z, before.z * 0.5f, 1e-3f);
    EXPECT_NEAR(shrunk.y, before.y, 1e-3f) << "the looks keep their thickness";
}

} // namespace
} // namespace Zor
