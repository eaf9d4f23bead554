#include "tests/fighters/scenery/SceneryFixture.h"

#include "data/static/SDBullet.h"
#include "data/static/SDWeapon.h"
#include "fighters/scenery/BoomHelper.h"
#include "fighters/scenery/TerranBrokenType.h"
#include "fighters/scenery/WallBoomData.h"

#include "engine/physics/Collider.h"
#include "engine/render/components/MeshRenderer.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Zor;

namespace {

class WallBoomTest : public SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        Step();
    }
    // A bat swung against the piece from a little in front of it.
    static void Swing(const std::string& weaponId, WallBoomChild& piece) {
        Weapon* weapon = Melee(weaponId, piece.transform()->position() + glm::vec3(0, 0, -0.5f));
        weapon->TriggerEnterAction(ColliderOf(piece));
    }
    static bool AllStill(const WallBoom& wall) {
        return std::ranges::all_of(Pieces(wall), [](const WallBoomChild* piece) {
            return Kinematic(*piece) && !piece->isBoom;
        });
    }
};

// The fence takes three bat blows: two leave it standing untouched, the third bursts every piece.
TEST_F(WallBoomTest, AWallBurstsOnItsLastBlowAndNotBefore) {
    WallBoom* wall = SpawnWall("Wood", {0, 0, 0});
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->maxHitTime, 3);
    WallBoomChild* hit = Pieces(*wall).front();
    for (int blow = 1; blow <= 2; ++blow) {
        Swing("Bat", *hit);
        Step();
        EXPECT_EQ(wall->curHitTime, blow);
        EXPECT_TRUE(AllStill(*wall)) << "blow " << blow;
        EXPECT_NEAR(glm::length(hit->rigid->velocity()), 0, 1e-5f);
    }
    Swing("Bat", *hit);
    EXPECT_TRUE(hit->isBoom);
    for (const WallBoomChild* piece : Pieces(*wall)) {
        EXPECT_FALSE(Kinematic(*piece)) << piece->gameObject()->name;
        EXPECT_TRUE(piece->rigid->useGravity());
    }
    EXPECT_GT(hit->rigid->velocity().y, 0) << "the blow lifts the piece it struck";
}

// Which melee weapons break which walls, by the tags of their rows and of the pieces.
TEST_F(WallBoomTest, MeleeWeaponsBreakOnlyThePiecesTheirRowsName) {
    struct Case {
        const char* weapon;
        const char* wall;
        bool breaks;
    };
    const Case cases[] = {
        {"Spear", "Wood", false}, {"Spear", "Glass", false}, {"Spear", "Rock", false},
        {"Hammer", "Wood", true}, {"Hammer", "Glass", true},  {"Hammer", "Rock", true},
        {"Bat", "Wood", true},    {"Bat", "Glass", true},     {"Bat", "Rock", false},
        {"Shield", "Wood", false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " on " + c.wall);
        WallBoom* wall = SpawnWall(c.wall, {x, 0, 0});
        x += 5;
        ASSERT_NE(wall, nullptr);
        Step();
        Swing(c.weapon, *Pieces(*wall).back());
        EXPECT_EQ(wall->curHitTime, c.breaks ? 1 : 0);
    }
}

// A spear thrown with a blast of radius 2 at the foot of the fence: both planks it reaches are one blow.
TEST_F(WallBoomTest, PiecesOfOneWallInOneBlastCountOneBlow) {
    HolderFixture::EditRow<StaticData::SDBullet>("SpearBullet")->radius = 2;
    WallBoom* wall = SpawnWall("Wood", {0, 0, 0});
    Role* thrower = Holder({0, 1, -8}, "Spear");
    Step();
    Bullet* spear = Fire(thrower, "Spear", {0.5f, 0.3f, -0.5f});
    ASSERT_NE(spear, nullptr);
    spear->OnTriggerEnter(floor->GetComponent<engine::Collider>());
    EXPECT_EQ(wall->curHitTime, 1);
    EXPECT_TRUE(spear->isDestroy);
}

// A rocket of radius 2 bursting on the floor beside a one-blow fence: the pieces within 2 units fly up
// and away from the blast and the fence's middle, the rest only fall.
TEST_F(WallBoomTest, ABlastBurstsThePiecesInItsRadiusAwayFromIt) {
    HolderFixture::EditRow<StaticData::SDBullet>("Rocket")->radius = 2;
    HolderFixture::EditRow<StaticData::SDWeapon>("Bazooka")->torranBrokenType =
        static_cast<int>(TerranBrokenType::Single);
    WallBoom* wall = SpawnWall("Wood", {0, 0, 0});
    wall->maxHitTime = 1;
    Role* gunner = Holder({0, 1, -8}, "Bazooka");
    Step();
    const glm::vec3 blast{-1.2f, 0.2f, -0.3f};
    Bullet* rocket = Fire(gunner, "Bazooka", blast);
    ASSERT_NE(rocket, nullptr);
    rocket->OnTriggerEnter(floor->GetComponent<engine::Collider>());
    int pushed = 0;
    for (const WallBoomChild* piece : Pieces(*wall)) {
        SCOPED_TRACE(piece->gameObject()->name);
        EXPECT_FALSE(Kinematic(*piece));
        const glm::vec3 velocity = piece->rigid->velocity();
        const glm::vec3 away = piece->transform()->position() - blast;
        if (!piece->isBoom) {
            EXPECT_NEAR(glm::length(velocity), 0, 1e-5f);
            EXPECT_GT(glm::length(away), 2);
            continue;
        }
        ++pushed;
        EXPECT_GT(velocity.y, 0);
        EXPECT_GT(glm::dot(glm::vec2(velocity.x, velocity.z), glm::vec2(away.x, away.z)), 0);
    }
    EXPECT_GT(pushed, 0);
    EXPECT_LT(pushed, static_cast<int>(wall->childsList.size())) << "the far end lies beyond the blast";
}

// A hammer on the window's upper pane cuts off every pane at least as far from the pivot as that one,
// as one free body; the rest stays, and a second blow cuts nothing more.
TEST_F(WallBoomTest, ASliceCutsOffThePiecesBeyondTheHitOneOnce) {
    WallBoom* wall = SpawnWall("Glass", {0, 0, 0});
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->maxHitTime, 1);
    ASSERT_TRUE(wall->notBoomObj);
    const std::vector<WallBoomChild*> before = Pieces(*wall);
    for (const WallBoomChild* piece : before) {
        EXPECT_FALSE(piece->render->enabled) << "panes hide behind the whole window";
    }
    WallBoomChild* hit = *std::ranges::find_if(
        before, [](const WallBoomChild* piece) { return piece->gameObject()->name == "Pane11"; });
    const float r = glm::length(hit->transform()->localPosition());
    std::set<const WallBoomChild*> beyond;
    for (const WallBoomChild* piece : before) {
        if (glm::length(piece->transform()->localPosition()) >= r) {
            beyond.insert(piece);
        }
    }
    ASSERT_GT(beyond.size(), 1u) << "the cut takes more than the piece hit, so the walk changes its list";
    ASSERT_LT(beyond.size(), before.size());
    Swing("Hammer", *hit);
    EXPECT_FALSE(wall->notBoomObj->activeSelf());
    ASSERT_EQ(hit->transform()->parent() == wall->transform(), false);
    WallBoom* cut = hit->transform()->parent()->gameObject()->GetComponent<WallBoom>();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->curHitTime, cut->maxHitTime + 1);
    EXPECT_EQ(cut->childsList.size(), beyond.size());
    EXPECT_EQ(wall->childsList.size(), before.size() - beyond.size());
    for (const WallBoomChild* piece : before) {
        SCOPED_TRACE(piece->gameObject()->name);
        EXPECT_TRUE(piece->render->enabled);
        EXPECT_TRUE(piece->rootBoom == wall) << "a cut piece still counts blows on its old wall";
        EXPECT_EQ(piece->transform()->parent() == cut->transform(), beyond.contains(piece));
        EXPECT_EQ(!piece->rigid, beyond.contains(piece));
    }
    StepSeconds(0.5f);
    EXPECT_LT(hit->transform()->position().y, 1.2f) << "the cut-off part falls as one body";
    const glm::vec3 standing = wall->childsList.front()->transform()->position();
    Swing("Hammer", *wall->childsList.front());
    Step();
    EXPECT_EQ(wall->childsList.size(), before.size() - beyond.size());
    ExpectNear(wall->childsList.front()->transform()->position(), standing, "the rest stays standing");
}

// Once the wall a cut piece came from is gone, blows on that piece reach no wall.
TEST_F(WallBoomTest, ACutPieceOutlivesItsOldWall) {
    WallBoom* wall = SpawnWall("Glass", {0, 0, 0});
    WallBoomChild* hit = Pieces(*wall).back();
    Swing("Hammer", *hit);
    engine::Destroy(wall->gameObject());
    Step();
    ASSERT_FALSE(hit->rootBoom);
    Swing("Bat", *hit);
    Swing("Hammer", *hit);
    Step();
    EXPECT_FALSE(hit->isBoom);
}

// A rocket of radius 0 that meets a fighter next to a wall finds no piece and breaks nothing.
TEST_F(WallBoomTest, ASliceBulletOnACharacterBreaksNoWall) {
    HolderFixture::EditRow<StaticData::SDBullet>("Rocket")->radius = 0;
    WallBoom* wall = SpawnWall("Rock", {0, 0, 0});
    Role* gunner = Holder({0, 1, -8}, "Bazooka");
    Role* victim = Holder({0, 1, -1}, "Bat");
    Step();
    Bullet* rocket = Fire(gunner, "Bazooka", {0, 1, -1.3f});
    ASSERT_NE(rocket, nullptr);
    rocket->OnTriggerEnter(Child(victim->gameObject(), "Root/Body")->GetComponent<engine::Collider>());
    EXPECT_EQ(wall->curHitTime, 0);
    EXPECT_EQ(wall->childsList.size(), Pieces(*wall).size());
}

// The blow itself: the first impulse adds the outward spread, a second one only the blow.
TEST_F(WallBoomTest, OnlyTheFirstImpulseOfAPieceSpreadsItOutward) {
    WallBoom* wall = SpawnWall("Rock", {0, 0, 0});
    wall->curHitTime = wall->maxHitTime;
    wall->StartBoom();
    WallBoomChild* piece = Pieces(*wall).front();
    WallBoomData data;
    data.dirForce = 0;
    data.outerForce = 10 * piece->rigid->mass();
    data.hitDir = {0, 0, 1};
    const glm::vec3 v0 = piece->rigid->velocity();
    piece->Boom(data);
    const glm::vec3 v1 = piece->rigid->velocity();
    EXPECT_NEAR(glm::length(v1 - v0), 10, 1e-3f);
    piece->Boom(data);
    ExpectNear(piece->rigid->velocity(), v1, "a burst piece is not spread again");
}

// A burst wall lets its pieces fall through the floor after waitStartDownTime and is gone
// waitDestroyTime later; a piece's own removal keeps the same times.
TEST_F(WallBoomTest, ABurstWallIsRemovedAfterItsTwoWaits) {
    WallBoom* wall = SpawnWall("Rock", {0, 0, 0});
    const engine::Ref<engine::GameObject> object = wall->gameObject();
    WallBoomChild* piece = Pieces(*wall).front();
    const float down = wall->waitStartDownTime;
    const float gone = down + wall->waitDestroyTime;
    wall->curHitTime = wall->maxHitTime;
    wall->StartBoom();
    StepSeconds(down - 0.1f);
    EXPECT_TRUE(piece->col->enabled());
    StepSeconds(0.2f);
    EXPECT_FALSE(piece->col->enabled());
    EXPECT_TRUE(object);
    StepSeconds(gone - down - 0.2f);
    EXPECT_TRUE(object);
    StepSeconds(0.2f);
    EXPECT_FALSE(object);

    const engine::Ref<WallBoom> other = SpawnWall("Rock", {5, 0, 0});
    WallBoomChild* loose = Pieces(*other).front();
    const engine::Ref<engine::GameObject> looseObject = loose->gameObject();
    loose->StartCoroutine(loose->RemoveSelf());
    StepSeconds(down + 0.1f);
    EXPECT_FALSE(loose->col->enabled());
    StepSeconds(gone - down);
    EXPECT_FALSE(looseObject);
    EXPECT_TRUE(other) << "a piece removes only itself";
}

} // namespace
