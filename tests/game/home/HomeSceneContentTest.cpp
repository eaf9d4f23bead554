/*
 * Checks the shipped home scene for what the home relies on: object names, components, triggers,
 * animator states and floor a fighter can walk on. SetUp() loads the scene for each test, which
 * then finds objects by their path and hands them to shared helpers. Zone() turns a trigger into a
 * rectangle on the floor; other helpers cast a ray down or ask the navigation mesh for a path from
 * the landing. The weapon and guide tables are loaded where the scene has to match their rows.
 */
#include "../content/ArenaContentFixture.h"

#include "data/static/SDGuide.h"
#include "data/static/SDWeapon.h"
#include "game/home/CupHelper.h"
#include "game/home/HomeMgr.h"
#include "game/home/HomeTrigger.h"
#include "game/home/WeaponStation.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/LayerMask.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Zor {
namespace {

// The furniture of the spots, in place order.
constexpr std::array<const char*, 15> kFurniture = {
    "Table", "Sofa", "WaterDispenser", "TV", "TVCabinet", "Fridge", "Lamp", "ShoeCabinet",
    "Bed", "CoffeeTable", "AirConditioner", "BedsideTable", "Footstool", "Aquarium", "AirConditioner2"};
// Where the user's fighter lands at home.
constexpr glm::vec3 kLanding{0, 0, -3};

// A zone's extent on the floor, in world x and z.
struct FloorBox {
    // Starts inside out, so that the first corner taken in sets both ends. The y of these vectors
    // holds the world's z.
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};

    // Zones that only share an edge do not overlap: one ending at x 2 and one starting at 2 are
    // apart.
    bool Overlaps(const FloorBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    // Height plays no part, and a point exactly on the edge counts as outside.
    bool Contains(const glm::vec3& point) const {
        return point.x > min.x && point.x < max.x && point.z > min.y && point.z < max.y;
    }
};

// Works on the scene as it was loaded, without playing a fight or landing a character first.
class HomeSceneContentTest : public ArenaContentFixture {
protected:
    void SetUp() override {
        ArenaContentFixture::SetUp();
        // A fatal failure here keeps the test's body from running, so the tests can count on a
        // loaded scene.
        ASSERT_TRUE(Load("Home"));
    }

    // The box trigger of a zone and its extent on the floor; no extent when the zone has none.
    static std::optional<FloorBox> Zone(const engine::GameObject& zone) {
        // A missing trigger is reported here and also comes back as no extent, so callers assert
        // has_value() before they use the box.
        const auto* box = zone.GetComponent<engine::BoxCollider>();
        EXPECT_TRUE(box && box->isTrigger()) << zone.name << " has a box trigger";
        if (!box || !box->isTrigger()) {
            return std::nullopt;
        }
        FloorBox extent;
        // Takes the four corners at the box's middle height into the world and bounds them along x
        // and z. A turned zone thus counts as larger than it is: a 2 by 2 box turned by 45 degrees
        // spans about 2.8 each way.
        for (float sx : {-0.5f, 0.5f}) {
            for (float sz : {-0.5f, 0.5f}) {
                const glm::vec3 corner =
                    zone.transform()->TransformPoint(box->center() + box->size() * glm::vec3(sx, 0, sz));
                extent.min = glm::min(extent.min, glm::vec2(corner.x, corner.z));
                extent.max = glm::max(extent.max, glm::vec2(corner.x, corner.z));
            }
        }
        return extent;
    }
    // Straight below the point, before any wall, is the floor at height 0.
    static void ExpectOnTheFloor(const glm::vec3& point, const std::string& what) {
        const int ground = engine::LayerMask::NameToLayer(Const::GroundLayerMask);
        const int mask = engine::LayerMask::GetMask({Const::GroundLayerMask, Const::WallLayerMask});
        engine::RaycastHit hit;
        // The ray starts 5 above the point and reaches 15 below it. Walls are in the mask on
        // purpose: a wall standing over the point is hit first, and the layer check then fails. A
        // fatal assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(engine::Physics::Raycast(point + glm::vec3(0, 5, 0), {0, -1, 0}, &hit, 20, mask)) << what;
        EXPECT_EQ(hit.collider->gameObject()->layer(), ground) << what << ": no wall stands there";
        EXPECT_NEAR(hit.point.y, 0, 0.1f) << what;
    }
    // A fighter walks there from the landing.
    static void ExpectReachable(const glm::vec3& point, const std::string& what) {
        engine::NavMeshPath path;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(kLanding, point, engine::NavMesh::AllAreas, path)) << what;
        // A partial path also counts as found, so the status has to be checked on its own.
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << what;
        ASSERT_FALSE(path.corners.empty()) << what;
        // The path ends on the navigation mesh, which need not pass exactly through the point; up
        // to 0.6 away is accepted.
        EXPECT_LT(glm::distance(path.corners.back(), point), 0.6f) << what;
    }
    // The object or one below it has an animator with those states, once shown as the game shows it.
    static void ExpectStates(engine::GameObject* object, std::initializer_list<const char*> states) {
        ASSERT_NE(object, nullptr);
        // Leaves the object switched on in the loaded scene, so a check that it starts hidden has
        // to come before this call.
        object->SetActive(true);
        const auto* animator = object->GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr) << object->name << " has an animator";
        for (const char* name : states) {
            // The states are looked up by the hash of their name in layer 0; a state in another
            // layer would not be found.
            EXPECT_TRUE(animator->HasState(0, engine::Animator::StringToHash(name))) << object->name << ": " << name;
        }
    }
    static std::vector<std::string> ChainWeapons() {
        LoadTables({"SDWeapon"});
        std::vector<std::string> chain;
        // Follows nextWeapon from row to row and stops at an id without a row. It also stops at an
        // id already in the chain, so a table that leads back to an earlier weapon cannot loop for
        // ever.
        for (const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData("Spear");
             row && std::find(chain.begin(), chain.end(), row->id) == chain.end();
             row = StaticData::SDWeapon::GetData(row->nextWeapon)) {
            chain.push_back(row->id);
        }
        return chain;
    }
};

// Gathers the zone and stand place of each spot first and compares them afterwards, because a spot
// has to be held against those that come later in the list too.
TEST_F(HomeSceneContentTest, EachFurnitureSpotSellsItsItemAndPutsTheFighterOnReachableFloorOutsideEveryZone) {
    std::vector<FloorBox> zones;
    std::vector<glm::vec3> stands;
    for (const char* id : kFurniture) {
        SCOPED_TRACE(id);
        engine::GameObject* spotObject = Object(std::string("World/House/Spots/Spot_") + id);
        ASSERT_NE(spotObject, nullptr) << std::string("World/House/Spots/Spot_") + id;
        engine::GameObject& spot = *spotObject;
        const auto* trigger = spot.GetComponent<HomeTrigger>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->defaultId, id);
        ASSERT_NE(trigger->roleStandPos.get(), nullptr);
        // As a child of the spot, the stand place moves along when the spot is moved in the scene.
        EXPECT_TRUE(trigger->roleStandPos->transform()->IsChildOf(spot.transform()));
        std::optional<FloorBox> zone = Zone(spot);
        ASSERT_TRUE(zone.has_value());
        zones.push_back(*zone);
        // Pushed in step with the zones, so that one index means the same piece of furniture in
        // both lists and in kFurniture.
        stands.push_back(trigger->roleStandPos->transform()->position());
        ExpectOnTheFloor(spot.transform()->position(), "the spot");
        ExpectOnTheFloor(stands.back(), "the stand place");
        ExpectReachable(stands.back(), "the stand place");
    }
    for (size_t i = 0; i < zones.size(); ++i) {
        for (size_t j = 0; j < zones.size(); ++j) {
            if (i != j) {
                EXPECT_FALSE(zones[i].Overlaps(zones[j])) << kFurniture[i] << " and " << kFurniture[j];
            }
            // Runs for i == j as well: the stand place must lie outside its own spot's zone too,
            // so a fighter put there stands in no furniture trigger.
            EXPECT_FALSE(zones[j].Contains(stands[i])) << kFurniture[i] << "'s stand place in " << kFurniture[j];
        }
    }
}

TEST_F(HomeSceneContentTest, TheStandZonesLieOnTheFloorWhereTheFighterCanWalk) {
    for (const char* path : {"World/ClosetIslet/ClosetZone", "World/House/ResetZone", "World/ToBonusCoin/Zone",
                             "World/House/HomeZone", "World/BattleCardZone"}) {
        SCOPED_TRACE(path);
        engine::GameObject* zoneObject = Object(path);
        ASSERT_NE(zoneObject, nullptr) << path;
        engine::GameObject& zone = *zoneObject;
        EXPECT_TRUE(Zone(zone).has_value());
        ExpectOnTheFloor(zone.transform()->position(), path);
        // The centre of the zone is the goal of the path, so a zone whose middle is blocked fails
        // even if its edge can be reached.
        ExpectReachable(zone.transform()->position(), path);
    }
    // The zone needs a state for each direction, as it is pressed down and comes up again.
    ExpectStates(Object("World/House/ResetZone"), {"down", "up"});
    ASSERT_NE(Object("World/ToBonusCoin"), nullptr);
    EXPECT_FALSE(Object("World/ToBonusCoin")->activeSelf()) << "the coin-round zone shows with its pad";
}

// The expected chain is spelled out, so a weapon added to the table fails here first and points to
// the stand it needs.
TEST_F(HomeSceneContentTest, EveryWeaponOfTheChainHasAStandAndTheMainStageShowsTheOneBeingUnlocked) {
    const std::vector<std::string> chain = ChainWeapons();
    ASSERT_EQ(chain, (std::vector<std::string>{"Spear", "Hammer", "Bazooka", "FlashLight", "Vacuum"}));
    // The main stage goes in first, which shifts the stands by one: paths[1] belongs to chain[0],
    // the Spear.
    std::vector<std::string> paths{"World/WeaponGallery/MainStage"};
    for (const std::string& id : chain) {
        paths.push_back("World/WeaponGallery/Stand_" + id);
    }
    std::vector<FloorBox> zones;
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        engine::GameObject* standObject = Object(paths[i]);
        ASSERT_NE(standObject, nullptr) << paths[i];
        engine::GameObject& stand = *standObject;
        const auto* station = stand.GetComponent<WeaponStation>();
        ASSERT_NE(station, nullptr);
        // Exactly one station may be the main stage, and the others each name their own weapon.
        EXPECT_EQ(station->mainStage, i == 0);
        EXPECT_EQ(station->weaponId, i == 0 ? std::string() : chain[i - 1]);
        for (const char* child : {"WeaponPoint", "UIPos"}) {
            EXPECT_NE(stand.transform()->Find(child), nullptr) << child;
        }
        for (const char* effect : {"UnlockingEffect", "NewWeaponEff", "FinishEffect"}) {
            const engine::Transform* found = stand.transform()->Find(effect);
            ASSERT_NE(found, nullptr) << effect;
            EXPECT_FALSE(found->gameObject()->activeSelf()) << effect << " waits for the stand's state";
        }
        std::optional<FloorBox> zone = Zone(stand);
        ASSERT_TRUE(zone.has_value());
        // A user who has just landed must not stand in a weapon's zone already.
        EXPECT_FALSE(zone->Contains(kLanding));
        // Each zone is compared with those before it and added only afterwards, or it would be
        // found to overlap itself. Six stands make 15 pairs.
        for (const FloorBox& other : zones) {
            EXPECT_FALSE(zone->Overlaps(other)) << "one stand at a time";
        }
        zones.push_back(*zone);
        ExpectReachable(stand.transform()->position(), paths[i]);
    }
}

// Holds the middle of each stand and spot against the camera zone around them, so moving one out
// of its zone fails here. The edges of their own triggers may still reach beyond it.
TEST_F(HomeSceneContentTest, TheCameraZonesCoverTheGalleryAndTheHouse) {
    engine::GameObject* galleryObject = Object("World/WeaponGallery/GalleryView");
    ASSERT_NE(galleryObject, nullptr) << "World/WeaponGallery/GalleryView";
    engine::GameObject& gallery = *galleryObject;
    const std::optional<FloorBox> galleryZone = Zone(gallery);
    ASSERT_TRUE(galleryZone.has_value());
    for (const std::string& id : ChainWeapons()) {
        const engine::GameObject* stand = Object("World/WeaponGallery/Stand_" + id);
        ASSERT_NE(stand, nullptr) << id;
        EXPECT_TRUE(galleryZone->Contains(stand->transform()->position())) << id;
    }
    EXPECT_NE(Object("World/WeaponGallery/ViewTarget"), nullptr);
    ASSERT_NE(Object("World/House/HouseView"), nullptr);
    const std::optional<FloorBox> houseZone = Zone(*Object("World/House/HouseView"));
    ASSERT_TRUE(houseZone.has_value());
    for (const char* id : kFurniture) {
        const engine::GameObject* spot = Object(std::string("World/House/Spots/Spot_") + id);
        ASSERT_NE(spot, nullptr) << id;
        EXPECT_TRUE(houseZone->Contains(spot->transform()->position())) << id;
    }
}

// The podium's parts are found by fixed names, spelled as they stand in the scene; renaming one
// there breaks the lookup.
TEST_F(HomeSceneContentTest, ThePodiumHasItsScoreTrophyAndFivePointsWithDoubledCups) {
    engine::GameObject* podiumObject = Object("World/CupPodium");
    ASSERT_NE(podiumObject, nullptr) << "World/CupPodium";
    engine::GameObject& podium = *podiumObject;
    const auto* helper = podium.GetComponent<CupHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_GT(helper->cameraOffset.y, 0) << "the camera looks down at the podium";
    EXPECT_LT(helper->cameraOffset.z, 0) << "from the landing's side";
    for (const char* child : {"ScoreParent", "UITop", "UIBottom"}) {
        EXPECT_NE(podium.transform()->Find(child), nullptr) << child;
    }
    ExpectStates(Object("World/CupPodium/jangbei"), {"Cup", "Animation_jiangbeixiachen"});
    // The points are numbered from 1 to 5, one for each small cup that flies at an award. Each
    // needs the nested cup model under this exact path and an animator with its flight.
    for (int i = 1; i <= 5; ++i) {
        const std::string point = "World/CupPodium/CupPont_" + std::to_string(i);
        SCOPED_TRACE(point);
        EXPECT_NE(Object(point + "/xiaojiangbei/xiaojangbei/xiaojangbei"), nullptr);
        ExpectStates(Object(point), {"Animation_xiaojiangbeifeiru"});
    }
}

// The points are looked up relative to their islet, so the islets can be moved as a whole without
// breaking this test.
TEST_F(HomeSceneContentTest, TheIsletsHaveTheirCameraPointsStatueClosetAndAnimations) {
    engine::GameObject* statueObject = Object("World/StatueIslet");
    ASSERT_NE(statueObject, nullptr) << "World/StatueIslet";
    engine::GameObject& statue = *statueObject;
    EXPECT_NE(statue.transform()->Find("CameraPos"), nullptr);
    const engine::Transform* figure = statue.transform()->Find("zhanliyang");
    ASSERT_NE(figure, nullptr);
    // The renderer has to sit on the figure itself; one on a child would not do.
    EXPECT_NE(figure->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
    ExpectStates(&statue, {"Animation_yangdiaoxiangfangda"});
    engine::GameObject* closetObject = Object("World/ClosetIslet");
    ASSERT_NE(closetObject, nullptr) << "World/ClosetIslet";
    engine::GameObject& closet = *closetObject;
    EXPECT_NE(closet.transform()->Find("CameraPos"), nullptr);
    const engine::Transform* display = closet.transform()->Find("Display/Closet");
    ASSERT_NE(display, nullptr);
    // Both model places hang under the closet inside the display and not directly under the islet.
    for (const char* child : {"ModelPos_1", "ModelPos_2"}) {
        EXPECT_NE(display->Find(child), nullptr) << child;
    }
    ExpectStates(&closet, {"Animation_yiguichuxiandonghua"});
}

// Follows the pose's line of sight to the floor, at most 100 away, and asks for the hit to lie in
// the home zone. This ties position and angle together: turning the pose away fails as much as
// moving it.
TEST_F(HomeSceneContentTest, TheDiamondCameraLooksDownIntoTheHouse) {
    ASSERT_NE(Object("HomeMgr"), nullptr);
    const auto* manager = Object("HomeMgr")->GetComponent<HomeMgr>();
    ASSERT_NE(manager, nullptr);
    const engine::Transform* camera = manager->DiamondCamera.get();
    ASSERT_NE(camera, nullptr);
    engine::RaycastHit hit;
    // Only the ground is in the mask, so walls on the way do not stop the ray.
    const int floor = engine::LayerMask::GetMask({Const::GroundLayerMask});
    ASSERT_TRUE(engine::Physics::Raycast(camera->position(), camera->forward(), &hit, 100, floor));
    ASSERT_NE(Object("World/House/HomeZone"), nullptr);
    const std::optional<FloorBox> house = Zone(*Object("World/House/HomeZone"));
    ASSERT_TRUE(house.has_value());
    EXPECT_TRUE(house->Contains(hit.point));
}

TEST_F(HomeSceneContentTest, TheTaskPanelFindsAHiddenMarkerForEveryGuideStep) {
    LoadTables({"SDGuide"});
    // The battle marker is listed by hand and checked whether or not a row of the table names it.
    std::vector<std::string> names{"Guide_Battle"};
    for (const StaticData::SDGuide& row : StaticData::SDGuide::dataList) {
        // A step may have no marker, and such rows are passed over.
        if (!row.guideGo.empty()) {
            names.push_back(row.guideGo);
        }
    }
    // More than the one name listed by hand, or the table was empty and the loop below would prove
    // next to nothing.
    ASSERT_GT(names.size(), 1u);
    for (const std::string& name : names) {
        engine::GameObject* markerObject = Object("Guide/" + name);
        ASSERT_NE(markerObject, nullptr) << "Guide/" + name;
        engine::GameObject& marker = *markerObject;
        EXPECT_FALSE(marker.activeSelf()) << name << " shows only when the panel points at it";
    }
}

// A door frame whose collider or mesh gap closes the passage shows up here, as the path has to
// come through to the frame's own position.
TEST_F(HomeSceneContentTest, TheDoorwaysLetTheFighterIntoEveryRoomAndTheClocksHaveHands) {
    for (const char* door : {"FrontDoor", "KitchenDoor", "BedroomDoor", "KitchenInnerDoor"}) {
        engine::GameObject* frameObject = Object(std::string("World/House/Doors/") + door);
        ASSERT_NE(frameObject, nullptr) << std::string("World/House/Doors/") + door;
        engine::GameObject& frame = *frameObject;
        ExpectReachable(frame.transform()->position(), door);
    }
    for (const char* clock : {"LivingRoomClock", "BedroomClock"}) {
        // Both hands have to be there under each clock as objects of their own, so that they can
        // be turned apart from each other.
        for (const char* hand : {"HourHand", "MinuteHand"}) {
            EXPECT_NE(Object(std::string("World/House/Clocks/") + clock + "/" + hand), nullptr) << clock << hand;
        }
    }
}

} // namespace
} // namespace Zor
