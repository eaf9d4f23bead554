/*
 * Checks shipped content rather than behaviour: templates are spawned through the fixture and
 * their parts read without stepping a frame. One test gathers the tags that weapon rows can break
 * and compares them with the pieces of the three walls. The other looks at the colliders of the
 * bumper and the pad, then searches the arena's scene text for their templates and the walls'.
 */
#include "tests/fighters/scenery/SceneryFixture.h"

#include "data/static/SDWeapon.h"
#include "fighters/hazards/CommonHitItem.h"
#include "fighters/hazards/RolePushObj.h"

#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"
#include "engine/serial/ObjectTree.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Zor;

namespace {

using SceneryContentTest = SceneryFixture;

// Every shipped wall has pieces on the wall layer, each with a shape to be struck, a still body and a
// tag some weapon row or "All" breaks; the slice parent is an empty wall.
TEST_F(SceneryContentTest, TheShippedWallsAreReadyToBreak) {
    // Union of the break tags over every weapon row; a tag counts once however many rows list it.
    std::set<std::string> named;
    for (const StaticData::SDWeapon& row : StaticData::SDWeapon::dataList) {
        named.insert(row.torranBrokenTags.begin(), row.torranBrokenTags.end());
    }
    const int wallLayer = engine::LayerMask::NameToLayer("Wall");
    std::set<std::string> tags;
    for (const char* kind : {"Wood", "Glass", "Rock"}) {
        SCOPED_TRACE(kind);
        WallBoom* wall = SpawnWall(kind, {0, 0, 0});
        ASSERT_NE(wall, nullptr);
        ASSERT_GT(wall->childsList.size(), 3u);
        for (WallBoomChild* piece : Pieces(*wall)) {
            SCOPED_TRACE(piece->gameObject()->name);
            EXPECT_EQ(piece->gameObject()->layer(), wallLayer);
            EXPECT_TRUE(piece->rootBoom == wall);
            ASSERT_TRUE(piece->col && piece->render);
            EXPECT_FALSE(piece->col->vertices().empty());
            EXPECT_TRUE(piece->col->convex());
            // False for a piece without a rigid body too, so this also proves that the body is
            // there.
            EXPECT_TRUE(Kinematic(*piece));
            tags.insert(piece->gameObject()->tag);
        }
        // Destruction waits for the end of the frame and no frame is stepped here, so the three
        // walls overlap at the origin without touching each other's checks.
        engine::Destroy(wall->gameObject());
    }
    EXPECT_EQ(tags, (std::set<std::string>{"Wood", "Glass", "Rock"}));
    // "Rock" is not required by name, since a row listing "All" covers it.
    EXPECT_TRUE(named.contains("Wood") && named.contains("Glass") && named.contains("All"));
    engine::GameObject* parent = SpawnEnv("WallBoomParent", {0, 0, 0});
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(parent->GetComponent<WallBoom>(), nullptr);
    EXPECT_TRUE(parent->GetComponent<WallBoom>()->childsList.empty());
}

// The bumper is solid and the pad a trigger, and the fighter test arena places each wall, the bumper
// and the pad.
TEST_F(SceneryContentTest, TheArenaPlacesTheScenery) {
    engine::GameObject* bumper = SpawnEnv("BumperPost", {0, 0, 0});
    engine::GameObject* pad = SpawnEnv("LaunchPad", {5, 0, 0});
    ASSERT_TRUE(bumper && pad);
    ASSERT_TRUE(bumper->GetComponent<CommonHitItem>() && bumper->GetComponent<engine::Collider>());
    // The bumper acts on collision contacts and the pad on trigger entries, so a flipped flag
    // would leave either one without its callback.
    EXPECT_FALSE(bumper->GetComponent<engine::Collider>()->isTrigger());
    ASSERT_TRUE(pad->GetComponent<RolePushObj>() && pad->GetComponent<engine::Collider>());
    EXPECT_TRUE(pad->GetComponent<engine::Collider>()->isTrigger());

    auto text = engine::Assets::source()->ReadScene("FighterTestArena");
    ASSERT_TRUE(text.has_value());
    // The scene is only parsed as JSON, not loaded, so none of its objects are created.
    const nlohmann::json scene = nlohmann::json::parse(*text);
    std::set<std::string> placed;
    for (const nlohmann::json& object : scene["objects"]) {
        // The default keeps objects without a "prefab" key from throwing.
        placed.insert(object.value("prefab", ""));
    }
    for (const char* name : {"WallBoom_Wood", "WallBoom_Glass", "WallBoom_Rock", "BumperPost", "LaunchPad"}) {
        // Scene entries hold the full path, the same one SpawnEnv builds, such as
        // "Assets/ABData/Prefabs/Env/LaunchPad".
        EXPECT_TRUE(placed.contains(std::string("Assets/ABData/Prefabs/Env/") + name)) << name;
    }
}

} // namespace
