/*
 * Tests how the weapon manager brings weapons back into a round arena and clears up the listed
 * ones when a battle is won or ends. The base fixture builds the main object, a fight
 * configuration and a map with known centre and radius, then hands out shipped ground weapons. The
 * derived fixture fills the manager's list with a free, a destroyed and a held weapon, and its
 * tests call the win and end handlers and look at what is left.
 */
#include "tests/fighters/FighterFixture.h"

#include "data/static/SDConstant.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponManager.h"
#include "game/GameConfig.h"
#include "game/MapManager.h"

#include <glm/geometric.hpp>

namespace {

using namespace Zor;

// A main object over the shipped tables, with a round arena of radius 10 around (4, 0, -2).
class WeaponManagerTest : public FighterFixture {
protected:
    static constexpr glm::vec3 kCenter{4, 0, -2};
    static constexpr float kRadius = 10;

    void SetUp() override {
        FighterFixture::SetUp();
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
        main = MakeMain();
        manager = main->weaponMng;
        ASSERT_NE(manager, nullptr);
        config.type = GameType::NormalFight;
        // The main object keeps a pointer to the fixture's member, so a test can switch the game
        // type later by writing config.type.
        main->curGameConfig = &config;
        engine::GameObject* arena = engine::GameObject::Create("Map");
        auto* map = arena->AddComponent<MapManager>();
        map->centerPoint = engine::GameObject::Create("Center", arena->transform())->transform();
        map->centerPoint->SetPosition(kCenter);
        map->radiusPoint = engine::GameObject::Create("Radius", arena->transform())->transform();
        // The point lies at (4, 0, 8), which is 10 from the centre. Both points are placed before
        // Init is called on the map.
        map->radiusPoint->SetPosition(kCenter + glm::vec3(0, 0, kRadius));
        map->Init();
        main->mapMng = map;
    }

    // A ground weapon of the shipped templates.
    Weapon* GroundWeapon(const std::string& id) {
        engine::GameObject* object =
            main->resMng->InstantiatePrefab("Assets/ABData/Prefabs/Weapon/" + id + "_Ground");
        Weapon* weapon = object ? object->GetComponent<Weapon>() : nullptr;
        EXPECT_NE(weapon, nullptr) << id;
        return weapon;
    }
    // A missing constant gives -1, which the rebirth test rejects with its check for a value above
    // 0.
    static float RebirthDistance() {
        return StaticData::SDConstant::GetFloat("WeaponRebirthDistance").value_or(-1);
    }

    GameConfig config;
    Main* main = nullptr;
    WeaponManager* manager = nullptr;
};

TEST_F(WeaponManagerTest, AWeaponComesBackTheDesignersDistanceInsideTheNearestEdge) {
    ASSERT_GT(RebirthDistance(), 0);
    // Positions outside and inside the arena, some off the ground, but none on the centre, where
    // no direction could be formed. With a distance d, (40, 0, -2) must give (14 - d, 0, -2), and
    // (4, 7, 30) must give (4, 0, 8 - d).
    const glm::vec3 positions[] = {{40, 0, -2}, {4, 7, 30}, {-3, -5, -9}, {5, 0, -1}, {4.5f, 2, -2}};
    for (const glm::vec3& position : positions) {
        SCOPED_TRACE(position.x);
        const glm::vec3 point = manager->GetRebirthPoint(position);
        EXPECT_FLOAT_EQ(point.y, 0) << "on the ground plane";
        EXPECT_NEAR(glm::distance(point, kCenter), kRadius - RebirthDistance(), 1e-4f);
        // The height is dropped before the direction is taken. A dot product of 1 means the point
        // lies on the same side of the centre as the given position.
        const glm::vec3 out = glm::normalize(glm::vec3(position.x, 0, position.z) - kCenter);
        EXPECT_NEAR(glm::dot(glm::normalize(point - kCenter), out), 1, 1e-4f) << "on the line toward it";
    }
    main->mapMng = nullptr;
    EXPECT_EQ(manager->GetRebirthPoint({40, 0, -2}), glm::vec3(0.0f)) << "no arena, the origin";
}

TEST_F(WeaponManagerTest, ABroughtBackWeaponStartsWhereTheFighterFellAndIsListed) {
    Weapon* weapon = GroundWeapon("Bat");
    ASSERT_NE(weapon, nullptr);
    // Switched off first, so that the check below proves RebirthWeapon switches it on.
    weapon->gameObject()->SetActive(false);
    const glm::vec3 fell{30, 0, -2};
    manager->RebirthWeapon(weapon, fell);
    EXPECT_TRUE(weapon->gameObject()->activeSelf());
    EXPECT_NEAR(weapon->transform()->position().x, fell.x, 1e-4f);
    ASSERT_EQ(manager->dropedWeapons.size(), 1u);
    EXPECT_EQ(manager->dropedWeapons.front().get(), weapon);
    Step(200);
    const glm::vec3 rest = manager->GetRebirthPoint(fell);
    EXPECT_NEAR(weapon->transform()->position().x, rest.x, 0.5f) << "it glided in to its rest point";
    EXPECT_NEAR(weapon->transform()->position().z, rest.z, 0.5f);

    // A null weapon must add no entry to the list.
    manager->RebirthWeapon(nullptr, fell);
    EXPECT_EQ(manager->dropedWeapons.size(), 1u);
}

// Three ground weapons listed: one free, one in a fighter's hands, one destroyed meanwhile.
class DroppedWeaponsTest : public WeaponManagerTest {
protected:
    void SetUp() override {
        WeaponManagerTest::SetUp();
        free = GroundWeapon("Bat");
        held = GroundWeapon("Hammer");
        Weapon* gone = GroundWeapon("Spear");
        ASSERT_TRUE(free && held && gone);
        // Setting pickedRole by hand is enough to mark the weapon as held, with no pick-up played.
        held->pickedRole = engine::GameObject::Create("Holder")->AddComponent<Role>();
        manager->dropedWeapons = {free, gone, held};
        engine::Destroy(gone->gameObject());
        // Destroy takes effect with the step. The list keeps its entry for the spear, so the
        // handlers meet a null between two live weapons.
        Step();
    }
    // References rather than plain pointers, because they read null once the weapon is destroyed
    // and the tests check for that.
    engine::Ref<Weapon> free;
    engine::Ref<Weapon> held;
};

TEST_F(DroppedWeaponsTest, WhenTheUserWinsOnlyTheFreeWeaponsDisappear) {
    manager->OnSelfWinGame();
    ASSERT_TRUE(free && held);
    EXPECT_FALSE(free->gameObject()->activeSelf());
    EXPECT_TRUE(held->gameObject()->activeSelf());
    EXPECT_EQ(manager->dropedWeapons.size(), 3u) << "the list is kept";
    EXPECT_FALSE(manager->dropedWeapons[1]) << "the destroyed one reads null";
}

TEST_F(DroppedWeaponsTest, TheEndOfAnArenaBattleDestroysTheFreeWeaponsAndEmptiesTheList) {
    manager->OnGameEnd();
    // The step lets the destruction take effect before the references are read. The held weapon
    // survives although the list no longer names it.
    Step();
    EXPECT_FALSE(free);
    EXPECT_TRUE(held);
    EXPECT_TRUE(manager->dropedWeapons.empty());
}

// Both types run on the same three entries, since the first end must have left them untouched for
// the second.
TEST_F(DroppedWeaponsTest, OtherGamesEndingLeaveTheListAsItIs) {
    for (GameType type : {GameType::BonusCoin, GameType::Home}) {
        config.type = type;
        manager->OnGameEnd();
        Step();
        EXPECT_TRUE(free && held);
        EXPECT_EQ(manager->dropedWeapons.size(), 3u);
    }
}

} // namespace
