/*
 * Loads the weapon, bullet and big-move tables, lets the main object build its weapon database
 * from them, and checks the joined rows, the layer masks and the scenery tag test. One case swaps
 * the global weapon table for a single row and rebuilds with Init, then puts the shipped rows back
 * because the tables are static and shared.
 */
#include "tests/fighters/FighterFixture.h"

#include "data/static/SDBullet.h"
#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponBigMove.h"
#include "fighters/weapons/WeaponsDatabase.h"

namespace {

using namespace Zor;
using StaticData::SDBullet;
using StaticData::SDWeapon;
using StaticData::SDWeaponBigMove;

// The shipped tables and a main object built after them, as the start-up does.
class WeaponsDatabaseTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        LoadTables({"SDWeapon", "SDBullet", "SDWeaponBigMove"});
        db = MakeMain()->weaponDB;
        ASSERT_NE(db, nullptr);
    }
    WeaponsDatabase* db = nullptr;
};

TEST_F(WeaponsDatabaseTest, EveryShippedWeaponJoinsItsBulletAndSuperSkillRows) {
    ASSERT_FALSE(SDWeapon::dataList.empty());
    EXPECT_EQ(db->weaponsDic.size(), SDWeapon::dataList.size());

    // Three weapons cover the join outcomes: the spear has a bullet and a super skill, Saliva a
    // bullet only, the shield neither.
    const WeaponData* spear = db->GetWeaponData("Spear");
    ASSERT_NE(spear, nullptr);
    EXPECT_EQ(spear->sdWeapon, SDWeapon::GetData("Spear"));
    EXPECT_EQ(spear->sdBullet, SDBullet::GetData("SpearBullet"));
    EXPECT_EQ(spear->sdBigMove, SDWeaponBigMove::GetData("BM_SpearShoot"));
    EXPECT_TRUE(spear->CanSelfAtk());

    const WeaponData* saliva = db->GetWeaponData("Saliva");
    ASSERT_NE(saliva, nullptr);
    ASSERT_NE(saliva->sdBullet, nullptr);
    EXPECT_EQ(saliva->sdBullet->id, "Spit");
    EXPECT_EQ(saliva->sdBigMove, nullptr) << "no super skill named";
    EXPECT_FALSE(saliva->CanSelfAtk()) << "a gun";

    const WeaponData* shield = db->GetWeaponData("Shield");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->sdBullet, nullptr);
    EXPECT_EQ(shield->sdBigMove, nullptr);

    EXPECT_EQ(db->GetWeaponData("NoSuchWeapon"), nullptr);
    // Counted after the lookup above, so a lookup that inserted an empty entry for an unknown id
    // would show here.
    EXPECT_EQ(db->weaponsDic.count("NoSuchWeapon"), 0u);
}

TEST_F(WeaponsDatabaseTest, RowsNamingMissingRowsAreJoinedWithNothing) {
    SDWeapon dangling;
    dangling.id = "Dangling";
    dangling.atkType = 2;
    dangling.bulletID = "NoSuchBullet";
    dangling.bigMoveID = "NoSuchSkill";
    std::vector<SDWeapon> shipped = {dangling};
    std::swap(shipped, SDWeapon::dataList);
    // The map holds addresses of rows, so it is built only after the list swap has put the new row
    // in dataList. Swapping and moving a vector keeps its elements where they are, so the shipped
    // map still fits the shipped list when both go back.
    SDWeapon::IdMap shippedIds = {{"Dangling", &SDWeapon::dataList.front()}};
    std::swap(shippedIds, SDWeapon::dataDic);
    db->Init();
    ASSERT_EQ(db->weaponsDic.size(), 1u) << "rebuilt from the tables as they are now";
    const WeaponData* data = db->GetWeaponData("Dangling");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->sdBullet, nullptr);
    EXPECT_EQ(data->sdBigMove, nullptr);
    EXPECT_FALSE(data->CanSelfAtk());
    SDWeapon::dataList = std::move(shipped);
    SDWeapon::dataDic = std::move(shippedIds);
}

TEST_F(WeaponsDatabaseTest, LayersMasksAndBulletTargetsFollowTheLayerNames) {
    using engine::LayerMask;
    const int role = LayerMask::NameToLayer("Role");
    const int wall = LayerMask::NameToLayer("Wall");
    const int ball = LayerMask::NameToLayer("Ball");
    const int ground = LayerMask::NameToLayer("Ground");
    // The masks below shift 1 by these numbers, and a shift by a negative number is undefined, so
    // an unknown layer name has to stop the test here.
    ASSERT_GE(role, 0);
    ASSERT_GE(wall, 0);
    ASSERT_GE(ball, 0);
    ASSERT_GE(ground, 0);
    EXPECT_EQ(db->roleAndWallMask, (1 << role) | (1 << wall) | (1 << ball)) << "the ball layer is in";
    EXPECT_EQ(db->groundAndWallMask, (1 << ground) | (1 << wall));
    EXPECT_EQ(db->hitTargetLayersDic.size(), 4u);
    EXPECT_EQ(db->hitTargetLayersDic.at(CanBulletHitTarget::Role), role);
    EXPECT_EQ(db->hitTargetLayersDic.at(CanBulletHitTarget::Ground), ground);
    EXPECT_EQ(db->hitTargetLayersDic.at(CanBulletHitTarget::Wall), wall);
    EXPECT_EQ(db->hitTargetLayersDic.at(CanBulletHitTarget::Ball), ball);
    // Null stands for no layer, so it has no entry; count is used because at would throw.
    EXPECT_EQ(db->hitTargetLayersDic.count(CanBulletHitTarget::Null), 0u);
}

TEST_F(WeaponsDatabaseTest, OnlyUnbrokenTreesAndRocksAreWallOrigins) {
    // The tag must match exactly: another letter case or a trailing space is enough to fail.
    const std::pair<const char*, bool> tags[] = {
        {"TreeOrigin", true}, {"RockOrigin", true},  {"Tree", false},        {"Rock", false},
        {"Untagged", false},  {"treeorigin", false}, {"TreeOrigin ", false}, {"", false},
    };
    engine::GameObject* object = engine::GameObject::Create("Scenery");
    for (const auto& [tag, origin] : tags) {
        object->tag = tag;
        EXPECT_EQ(WeaponsDatabase::IsWallOriginTag(object), origin) << '"' << tag << '"';
    }
    EXPECT_FALSE(WeaponsDatabase::IsWallOriginTag(nullptr));
}

} // namespace
