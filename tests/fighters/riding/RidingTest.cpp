#include "RidingFixture.h"

namespace Zor {
namespace {

TEST_F(RidingTest, AFighterWalkingIntoTheMountClimbsOnForASecondThenSitsFixedToIt) {
    ASSERT_TRUE(WalkOn(*fighter));
    EXPECT_TRUE(mount->isRided);
    EXPECT_TRUE(mount->startRide);
    EXPECT_EQ(mount->OwnedRole(), fighter);
    EXPECT_FALSE(fighter->rWeapon->CanAtk()) << "no attack while climbing";
    EXPECT_EQ(fighter->rInput->apr.get(), mount->apr.get()) << "its input steers the mount";
    Run(0.5f);
    EXPECT_TRUE(mount->startRide);
    EXPECT_EQ(RootJoint(*fighter)->connectedBody(), nullptr) << "not fixed before the second is up";
    // Its Root is put on the seat every step; the rest of the body, dragged up behind it, pulls it back a little.
    EXPECT_LT(SeatDistance(), 0.5f) << "held on the seat while climbing";
    Run(0.55f);
    EXPECT_FALSE(mount->startRide);
    EXPECT_EQ(RootJoint(*fighter)->connectedBody(), RootBody(*mount));
    EXPECT_EQ(RootJoint(*fighter)->angularYMotion, engine::ConfigurableJointMotion::Locked);
    EXPECT_FALSE(RootBody(*fighter)->useGravity());
    EXPECT_TRUE(fighter->rWeapon->CanAtk()) << "its weapon works again";
    Run(3);
    EXPECT_LT(SeatDistance(), 0.1f) << "still seated";
}

} // namespace
} // namespace Zor

namespace Zor {
namespace {

TEST_F(RidingTest, AMountRiddenOrInAHitReactionTakesNoOneOn) {
    struct Case {
        const char* name;
        bool ridden;
    };
    for (const Case& c : {Case{"ridden by another", true}, Case{"in a hit reaction", false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.ridden) {
            ASSERT_TRUE(Seat());
        } else {
            AttackInfo long_hit = Shove(fighter, mount, 0);
            long_hit.hitTime = 10;
            mount->OnRoleBeHit(long_hit);
            ASSERT_TRUE(mount->beHit);
        }
        Role* late = MakeFighter("Late", {5, 0.02f, 0});
        Run(1);
        EXPECT_FALSE(WalkOn(*late));
        EXPECT_EQ(mount->OwnedRole(), c.ridden ? fighter : nullptr);
        TearDown();
    }
}

TEST_F(RidingTest, TheRidersMoveInputSteersTheMountAndItStopsWhenTheInputStops) {
    ASSERT_TRUE(Seat());
    const glm::vec3 start = mount->rCurPosRoot->position();
    fighter->rInput->SetOuterInput(1, 0);
    Run(2);
    const glm::vec3 moved = mount->rCurPosRoot->position();
    EXPECT_GT(moved.x - start.x, 8) << "the mount walked along the rider's input";
    EXPECT_LT(std::abs(moved.z - start.z), 2);
    EXPECT_GT(glm::dot(mount->rCurPosRoot->forward(), glm::vec3(1, 0, 0)), 0.8f) << "and turned that way";
    EXPECT_LT(SeatDistance(), 0.2f) << "carrying its rider";
    fighter->rInput->SetOuterInput(0, 0);
    Run(0.5f);
    const glm::vec3 stopped = mount->rCurPosRoot->position();
    Run(1);
    EXPECT_LT(glm::distance(mount->rCurPosRoot->position(), stopped), 0.3f);
}

// A hit on the mount stuns its rider, when the rider may be hit, and pushes neither; nobody hits a free
// mount, and a rider cannot hit its own mount.
TEST_F(RidingTest, AHitOnTheMountPassesToItsRiderOnlyWhenTheRiderCanBeHit) {
    struct Case {
        const char* name;
        bool seat;
        bool riderAlreadyHit;
        bool byRider;
        bool mountHit;
        bool riderStunned;
    };
    const Case cases[] = {
        {"a ridden mount", true, false, false, true, true},
        {"its rider already in a hit reaction", true, true, false, true, false},
        {"by its own rider", true, false, true, false, false},
        {"nobody rides it", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Role* other = MakeFighter("Other", {6, 0.02f, 0});
        Run(1);
        if (c.seat) {
            ASSERT_TRUE(Seat());
        }
        if (c.riderAlreadyHit) {
            AttackInfo stun = Shove(other, fighter, 0);
            stun.hitTime = 2;
            fighter->OnBeHit(stun, false);
            Run(0.2f);
        }
        const float riderHitAt = fighter->lastBeHitTime;
        const glm::vec3 mountAt = mount->rCurPosRoot->position();
        EXPECT_EQ(Strike(c.byRider ? fighter : other, mount, 900), c.mountHit);
        EXPECT_EQ(fighter->beHit && fighter->lastBeHitTime != riderHitAt, c.riderStunned);
        EXPECT_FALSE(mount->beHit) << "the mount itself does not react";
        Run(0.3f);
        EXPECT_LT(glm::distance(mount->rCurPosRoot->position(), mountAt), 0.3f) << "nobody pushed";
        EXPECT_EQ(fighter->rRider->IsRiding(), c.seat);
        TearDown();
    }
}

TEST_F(RidingTest, AHitOnTheRiderKnocksTheMountWithSevenTenthsOfTheForce) {
    ASSERT_TRUE(Seat());
    Role* other = MakeFighter("Other", {6, 0.02f, 0});
    Run(1);
    ASSERT_TRUE(Strike(other, fighter, 150));
    EXPECT_TRUE(mount->beHit);
    EXPECT_FLOAT_EQ(mount->apr->hitInfo.hitForce, 105);
    EXPECT_FALSE(fighter->rRider->canGetRide);
    Run(0.7f);
    EXPECT_FALSE(mount->beHit) << "the mount's reaction lasts the hit's time";
    EXPECT_FALSE(fighter->beHit);
    EXPECT_TRUE(fighter->rRider->IsRiding()) << "a light hit keeps the rider on";
}

// A rider whose Root is knocked faster than its fall-off speed falls off at once; once its hit
// reaction is over it can climb on again.
TEST_F(RidingTest, ARiderKnockedFasterThanItsFallOffSpeedFallsOffAndCanClimbOnAgain) {
    ASSERT_TRUE(Seat());
    Role* other = MakeFighter("Other", {6, 0.02f, 0});
    Run(1);
    ASSERT_TRUE(Strike(other, fighter, 900));
    Run(kFrame);
    ExpectFree(*fighter);
    EXPECT_FALSE(mount->isRided);
    EXPECT_EQ(mount->OwnedRole(), nullptr);
    EXPECT_FALSE(mount->apr->useControls) << "a free mount stands still";
    // Knocked along with its mount, it may land on it again: it climbs on only once the hit is over.
    while (fighter->beHit) {
        ASSERT_FALSE(fighter->rRider->IsRiding()) << "not while the hit lasts";
        Run(kFrame);
    }
    Run(2);
    EXPECT_TRUE(fighter->rRider->IsRiding() || WalkOn(*fighter));
}

// Whichever of the two goes during the ride, the other is left whole: nothing holds on to the one
// that went, no countdown or task of it calls back, and a mount whose rider went stands still.
TEST_F(RidingTest, AMountOrRiderDestroyedMidRideLeavesTheOtherWhole) {
    struct Case {
        const char* name;
        bool destroyMount;
        bool seated;
    };
    const Case cases[] = {
        {"mount destroyed while the rider climbs on", true, false},
        {"mount destroyed under its rider", true, true},
        {"rider destroyed while it climbs on", false, false},
        {"rider destroyed in the seat", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Role* other = MakeFighter("Other", {6, 0.02f, 0});
        Run(1);
        ASSERT_TRUE(c.seated ? Seat() : WalkOn(*fighter));
        fighter->rInput->SetOuterInput(1, 0);
        Run(0.3f);
        // The mount's share of this hit ends by a countdown, the climb by a task of the mount.
        ASSERT_TRUE(Strike(other, fighter, 100));
        engine::Destroy(c.destroyMount ? mount->gameObject() : fighter->gameObject());
        Run(0.1f);
        if (c.destroyMount) {
            ASSERT_EQ(engine::GameObject::Find("Tortoise"), nullptr);
            Run(3);
            ASSERT_NE(engine::GameObject::Find("Fighter"), nullptr);
            ExpectFree(*fighter);
            EXPECT_LT(fighter->rCurPosRoot->position().y, 3) << "it fell back to the ground";
        } else {
            ASSERT_NE(engine::GameObject::Find("Tortoise"), nullptr);
            EXPECT_FALSE(mount->isRided);
            EXPECT_FALSE(mount->startRide);
            EXPECT_FALSE(mount->apr->useControls);
            EXPECT_FALSE(mount->rInput);
            // It coasts to a stop rather than walking on along its rider's last input.
            Run(1.5f);
            const glm::vec3 left = mount->rCurPosRoot->position();
            Run(1.5f);
            EXPECT_LT(glm::distance(mount->rCurPosRoot->position(), left), 0.3f) << "not on its last input";
            EXPECT_FALSE(mount->beHit);
        }
        TearDown();
    }
}

TEST_F(RidingTest, AMountThatFallsOffTheArenaThrowsItsRiderOffAndGoes) {
    ASSERT_TRUE(Seat());
    mount->apr->SetPosition({30, -10, 0});
    Run(3 * kFrame);
    EXPECT_EQ(engine::GameObject::Find("Tortoise"), nullptr);
    ExpectFree(*fighter);
}

} // namespace
} // namespace Zor
