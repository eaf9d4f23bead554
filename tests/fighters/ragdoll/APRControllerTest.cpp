/*
 * Tests the ragdoll controller: how it steers, turns, lands, takes hits and recoils, and how it
 * handles its 17 bones as one body. In the first fixture the world mostly stands still. A test
 * sets a velocity or a request, calls role->OnFixedUpdate once, and compares the root with a value
 * worked out by hand. The standing and drop-in fixtures instead run character and world together
 * and check the resulting motion with looser limits. Much of the outcome depends on a few shared
 * switches on the controller, mainly canMove, useControls, InAir and the role's isLeafing and
 * beHit, so tests set them before the step they check.
 */
#include "tests/fighters/FighterFixture.h"

#include "data/static/SDRole.h"
#include "fighters/camera/RoleCamera.h"
#include "fighters/ragdoll/walking/BaseAPRWalking.h"
#include "fighters/ragdoll/walking/NormalWalking.h"
#include "fighters/ragdoll/walking/RoosterWalking.h"
#include "fighters/ragdoll/walking/WolfWalking.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/util/MathUtil.h"
#include "game/GameConfig.h"
#include "game/debug/GM.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/render/components/Camera.h"
#include "tests/engine/core/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

using namespace Zor;

namespace {

// The test ragdoll's root bone weighs 5.
constexpr float kRootMass = 5;

// A fighter on the shipped test ragdoll, high above any ground, with the character, constant and bullet
// tables; the world is not stepped unless a test steps it, so a physics step of the character reads the
// bodies as the test left them.
class APRControllerTest : public FighterFixture {
protected:
    // The tables are loaded before the fighter is spawned, because a role looks up its row while
    // it is set up. The ASSERTs end the set-up early, so no test runs on a null controller or
    // root.
    void SetUp() override {
        FighterFixture::SetUp();
        LoadTables({"SDRole", "SDConstant", "SDBullet"});
        role = SpawnFighter({0, 50, 0});
        ASSERT_NE(role, nullptr);
        apr = role->apr.get();
        ASSERT_NE(apr, nullptr);
        root = apr->GetBodyPart(Const::RootIdx)->rigid;
        ASSERT_NE(root, nullptr);
    }

    glm::vec3 RootPosition() const { return apr->Root->transform()->position(); }
    engine::ConfigurableJoint* RootJoint() const { return apr->GetBodyPart(Const::RootIdx)->joint; }
    // The character's physics step, with the root at rest as it enters it.
    void PhysicsStepFromRest() {
        // Steering blends from the current velocity, so a known zero start lets a test name the
        // exact result of one step.
        root->SetVelocity(glm::vec3(0));
        role->OnFixedUpdate();
    }
    // Builds a weapon hit at a point given relative to the root. A hit at (-1, 0, 0) therefore
    // pushes toward +X. The default decrease of 1 keeps the force the same from impulse to
    // impulse.
    AttackInfo WeaponHit(const glm::vec3& fromRoot, float force, float decrease = 1) const {
        AttackInfo info;
        info.victim = role;
        info.hitObjType = HitObjType::Weapon;
        info.hitPoint = RootPosition() + fromRoot;
        info.hitForce = force;
        info.hitForceDecrease = decrease;
        return info;
    }
    // Moves the input the way the AI writes it, and hands it to the ragdoll as a frame would.
    void MoveInput(float x, float z) {
        role->rInput->SetOuterInput(x, z);
        role->rInput->OnUpdate();
    }

    Role* role = nullptr;
    APRController* apr = nullptr;
    engine::Rigidbody* root = nullptr;
};

// The multiplier is 1 plus the sum of each buff's value minus 1. For 1.5 and 1.2 that is 1 + 0.5 +
// 0.2 = 1.7, where multiplying them would give 1.8.
TEST_F(APRControllerTest, SpeedBuffsAddTheirExcessOverOne) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, float>> buffs;
        float multi;
    };
    const Case cases[] = {
        {"no buff", {}, 1.0f},
        {"a single slowing buff", {{"MapItem", 0.5f}}, 0.5f},
        {"two buffs add", {{"SDWeaponUpgrade", 1.5f}, {"BigMove", 1.2f}}, 1.7f},
        {"a key set again replaces its value", {{"MapItem", 1.5f}, {"MapItem", 1.2f}}, 1.2f},
    };
    for (const Case& c : cases) {
        // Buffs are stored by key and stay until removed, so each case has to start from none.
        apr->ResetAllSpeed();
        for (const auto& [key, multi] : c.buffs) {
            apr->SetSpeedBuff(key, multi);
        }
        EXPECT_FLOAT_EQ(apr->SpeedMulti(), c.multi) << c.name;
    }
    // Removing an unknown key must leave the 1.2 of the last case untouched.
    apr->RemoveSpeedBuff("NotThere");
    EXPECT_FLOAT_EQ(apr->SpeedMulti(), 1.2f);
    apr->SetSpeedBuff("LitAnimal", 0.5f);
    apr->OnDead();
    EXPECT_FLOAT_EQ(apr->SpeedMulti(), 1.0f) << "death clears every buff";
}

// With its camera part's camera, a following character turns the input into the camera's frame.
TEST_F(APRControllerTest, MoveInputTurnsIntoTheFollowedCamerasFrame) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    // A yaw of 90 degrees turns the camera's forward from +Z to +X, so world and camera directions
    // can't be mistaken for each other.
    cameraObject->transform()->SetRotation(engine::Transform::Euler({0, 90, 0}));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* roleCamera = role->gameObject()->AddComponent<RoleCamera>();
    role->rCamera = roleCamera;

    // The input has length 2 and the result length 1, so direction is kept and strength is
    // dropped. With no mCamera set yet, the input is read in world axes.
    apr->SetMoveDir({0, 0, 2});
    ExpectNear(apr->moveDirection, {0, 0, 1}, "a camera part without a camera");
    roleCamera->mCamera = camera;
    apr->SetMoveDir({0, 0, 2});
    ExpectNear(apr->moveDirection, {1, 0, 0}, "forward is the camera's forward");
    // A zero input has no direction to normalise and has to come out as zero, not as NaN.
    apr->SetMoveDir({0, 0, 0});
    ExpectNear(apr->moveDirection, {0, 0, 0}, "no input stays none");
    apr->isCameraFollowingMode = false;
    apr->SetMoveDir({0, 0, 2});
    ExpectNear(apr->moveDirection, {0, 0, 1}, "not following");
}

TEST(APRControllerKnockBack, OnlyLevelOneKeepsTheWholeForce) {
    EXPECT_FLOAT_EQ(APRController::KnockBackLevelFactor(1), 1.0f);
    for (int level = 2; level <= 13; ++level) {
        EXPECT_FLOAT_EQ(APRController::KnockBackLevelFactor(level), 0.8f) << "level " << level;
    }
}

TEST(APRControllerKnockBack, BulletForceFallsOffWithTheSquareOfTheDistance) {
    struct Case {
        float distance;
        float disImpulse;
        float factor;
    };
    // The factor is 1 - (distance / disImpulse) squared, and 0 from that distance on: 7 of 14
    // gives 1 - 0.25 = 0.75. A reach of zero or less means no fall-off, which also avoids the
    // division by zero.
    const Case cases[] = {
        {0, 14, 1}, {7, 14, 0.75f}, {14, 14, 0}, {20, 14, 0}, {5, 0, 1}, {5, -2, 1}, {0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(APRController::BulletImpulseFactor(c.distance, c.disImpulse), c.factor)
            << c.distance << " of " << c.disImpulse;
    }
}

TEST_F(APRControllerTest, AWeaponHitPushesTheRootAwayFromTheHitPointWithItsYOffset) {
    // Without a weapon holder the character's weapon level counts as 1: the whole force.
    AttackInfo info = WeaponHit({-1, 0, 0}, 100);
    // The offset is added to the unit direction away from the hit before normalising: (1, 0, 0)
    // becomes (1, 1, 0), a push at 45 degrees. The force of 100 on a mass of 5 then gives a speed
    // of 20.
    info.hitYOffset = 1;
    root->SetVelocity(glm::vec3(0));
    apr->OnStartHit(info, true);
    const glm::vec3 dir = glm::normalize(glm::vec3(1, 1, 0));
    ExpectNear(apr->hitDir, dir);
    EXPECT_FLOAT_EQ(apr->hitForce, 100);
    ExpectNear(root->velocity(), dir * (100 / kRootMass), "the first impulse comes at once");
    EXPECT_FALSE(apr->canMove);
}

TEST_F(APRControllerTest, KnockBackDirectionByKindOfHit) {
    struct Case {
        const char* name;
        HitObjType objType;
        BulletHitType bulletType;
        glm::vec3 hitPointFromRoot;
        glm::vec3 hitDir;
        float yOffset;
        glm::vec3 expected;
    };
    // Weapons, shields and explosions push from the hit point toward the root, a single bullet
    // along its own flight. The height part is dropped before the offset is added. The shield hit
    // at (0, 3, 2) thus gives (0, -3, -2), flattened to (0, 0, -1), and the last bullet, flying
    // straight up, is left with nothing but its offset.
    const Case cases[] = {
        {"a weapon at the root itself gives no direction",
         HitObjType::Weapon,
         BulletHitType::Null,
         {0, 0, 0},
         {1, 0, 0},
         0,
         {0, 0, 0}},
        {"a shield pushes away from the hit point",
         HitObjType::Shield,
         BulletHitType::Null,
         {0, 3, 2},
         {1, 0, 0},
         0,
         {0, 0, -1}},
        {"an explosion pushes away from the hit point",
         HitObjType::Bullet,
         BulletHitType::Boom,
         {2, 0, 0},
         {0, 0, 1},
         0,
         {-1, 0, 0}},
        {"a single bullet pushes along its flight, flattened",
         HitObjType::Bullet,
         BulletHitType::Single,
         {2, 0, 0},
         {0, 5, 3},
         0,
         {0, 0, 1}},
        {"only the y offset lifts",
         HitObjType::Bullet,
         BulletHitType::Single,
         {2, 0, 0},
         {0, 5, 0},
         2,
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        AttackInfo info = WeaponHit(c.hitPointFromRoot, 10);
        info.hitObjType = c.objType;
        info.bulletHitType = c.bulletType;
        info.hitDir = c.hitDir;
        info.hitYOffset = c.yOffset;
        root->SetVelocity(glm::vec3(0));
        apr->OnStartHit(info, true);
        ExpectNear(apr->hitDir, c.expected, c.name);
        // Normalising a zero direction would put NaN into the body's velocity, as the weapon hit
        // at the root could do.
        EXPECT_TRUE(std::isfinite(root->velocity().x)) << c.name;
    }
}

TEST_F(APRControllerTest, ABulletsKnockBackFallsOffToNothingAtItsImpulseDistance) {
    // The shipped "Spit" bullet loses its push over 14 units.
    struct Case {
        float flown;
        float force;
    };
    for (const Case& c : {Case{0, 100}, Case{7, 75}, Case{14, 0}, Case{30, 0}}) {
        AttackInfo info = WeaponHit({0, 0, -1}, 100);
        info.hitObjType = HitObjType::Bullet;
        info.bulletHitType = BulletHitType::Single;
        info.hitDir = {0, 0, 1};
        info.bulletId = "Spit";
        // The distance flown is measured from startPos to the hit point, not to the root. A flight
        // of 7 units keeps 100 * (1 - 0.25) = 75.
        info.startPos = info.hitPoint - glm::vec3(c.flown, 0, 0);
        apr->OnStartHit(info, true);
        EXPECT_NEAR(apr->hitForce, c.force, 1e-3f) << "after " << c.flown;
    }
}

TEST_F(APRControllerTest, EveryImpulseOfAHitIsTheLastTimesTheDecreaseFactor) {
    struct Case {
        float decrease;
        float k;
    };
    // The factor is held between 0 and 1: -1 acts as 0 and 2 acts as 1, so a hit can neither turn
    // around nor grow.
    for (const Case& c : {Case{1, 1}, Case{0.5f, 0.5f}, Case{0, 0}, Case{-1, 0}, Case{2, 1}}) {
        // The physics step repeats the push only while beHit is set. OnStartHit does not set it
        // here, so the test does.
        role->beHit = true;
        root->SetVelocity(glm::vec3(0));
        apr->OnStartHit(WeaponHit({0, 0, -1}, 100, c.decrease), true);
        float expected = 100 * c.k;
        EXPECT_FLOAT_EQ(apr->hitForce, expected) << "even the first impulse is decayed, k " << c.k;
        // With 0.5, the hit starts at 50 and the steps push with 25, 12.5 and 6.25, giving root
        // speeds of 5, 2.5 and 1.25. As the hit has stopped movement, steering holds the root at
        // zero, so the push has to come after steering within a step or it would be wiped out.
        for (int step = 0; step < 3; ++step) {
            PhysicsStepFromRest();
            expected *= c.k;
            EXPECT_NEAR(apr->hitForce, expected, 1e-4f) << "k " << c.k << " step " << step;
            ExpectNear(root->velocity(), glm::vec3(0, 0, expected / kRootMass),
                       "the root moves only by the push");
        }
    }
    role->beHit = false;
    PhysicsStepFromRest();
    ExpectNear(root->velocity(), glm::vec3(0), "no push once the hit is over");
}

TEST_F(APRControllerTest, AHitWithoutForceOrASuctionCatchStillStopsMovement) {
    root->SetVelocity(glm::vec3(0));
    // The second argument says whether the hit carries force. Without it the direction and impulse
    // are skipped, but movement still stops.
    apr->OnStartHit(WeaponHit({0, 0, -1}, 100), false);
    EXPECT_FALSE(apr->canMove);
    EXPECT_FLOAT_EQ(apr->hitForce, 0);
    ExpectNear(root->velocity(), glm::vec3(0));

    // The first hit switched movement off. It is switched on again here so that the catch has
    // something to stop.
    apr->SetCanMove(true, true);
    apr->hitDir = {1, 0, 0};
    // Marker values: a catch that computed its own push would overwrite this 7 and the direction
    // above it.
    apr->hitForce = 7;
    AttackInfo catchHit = WeaponHit({0, 0, -1}, 100);
    catchHit.absorped = true;
    apr->OnStartHit(catchHit, true);
    EXPECT_FALSE(apr->canMove);
    EXPECT_TRUE(apr->hitInfo.absorped) << "the record is kept";
    ExpectNear(apr->hitDir, {1, 0, 0}, "a catch leaves the direction alone");
    EXPECT_FLOAT_EQ(apr->hitForce, 7);
    ExpectNear(root->velocity(), glm::vec3(0));
}

TEST_F(APRControllerTest, OnlyAForcedRequestRestoresMovementWhileHit) {
    struct Case {
        bool beHit;
        bool start;
        bool request;
        bool isForce;
        bool result;
    };
    // Columns are: hit, canMove before, requested value, forced, canMove after. Just the first row
    // is refused. Switching movement off needs no force, even during a hit.
    const Case cases[] = {
        {true, false, true, false, false},  {true, false, true, true, true},
        {true, true, false, false, false},  {false, false, true, false, true},
        {false, true, false, false, false},
    };
    for (const Case& c : cases) {
        role->beHit = c.beHit;
        apr->canMove = c.start;
        apr->SetCanMove(c.request, c.isForce);
        EXPECT_EQ(apr->canMove, c.result)
            << "hit " << c.beHit << " ask " << c.request << " force " << c.isForce;
    }
}

TEST_F(APRControllerTest, SteeringHoldsTheRootStillWhileItCannotMove) {
    apr->SetCanMove(false, true);
    for (int step = 0; step < 3; ++step) {
        // The velocity is set anew in each step to show that the root is stopped every time. The
        // fall is stopped as well, unlike braking without input, which keeps it.
        root->SetVelocity({3, 4, 5});
        role->OnFixedUpdate();
        ExpectNear(root->velocity(), glm::vec3(0));
    }
    apr->useControls = false;
    root->SetVelocity({3, 4, 5});
    role->OnFixedUpdate();
    ExpectNear(root->velocity(), {3, 4, 5}, "without controls the root is not steered");
}

TEST_F(APRControllerTest, SteeringBrakesWithoutInputAndKeepsTheFall) {
    // Each step moves the horizontal velocity a quarter of the way to its target, here zero: 4
    // becomes 3 and 8 becomes 6. The vertical -2 is left to gravity.
    apr->aprMoveLerpVal = 0.25f;
    root->SetVelocity({4, -2, 8});
    role->OnFixedUpdate();
    ExpectNear(root->velocity(), {3, -2, 6});
    EXPECT_FALSE(apr->walkingConfig->WalkForward);
}

TEST_F(APRControllerTest, SteeringPullsTowardTheBuffedMoveSpeedAlongTheInput) {
    ASSERT_NE(apr->walkingConfig, nullptr) << "VuroVir walks";
    apr->aprMoveLerpVal = 0.5f;
    apr->SetSpeedBuff("MapItem", 1.5f);
    MoveInput(0, 1);
    ExpectNear(apr->moveDirection, {0, 0, 1});
    PhysicsStepFromRest();
    // Half the way from rest to the target speed of 10 * 1.5 = 15, so 7.5 along +Z.
    ExpectNear(root->velocity(), {0, 0, 0.5f * 10 * 1.5f});
    EXPECT_TRUE(apr->walkingConfig->WalkForward);
    // The input is still held, so it is canMove alone that ends the walking here.
    apr->SetCanMove(false, true);
    role->OnFixedUpdate();
    EXPECT_FALSE(apr->walkingConfig->WalkForward) << "no walking while it cannot move";
}

TEST_F(APRControllerTest, TheParachuteSlowsTheDropInToJustBelowThreeTenths) {
    role->isLeafing = true;
    // A factor of 1 reaches the target velocity in a single step, so the root shows the drop-in
    // speed itself.
    apr->aprMoveLerpVal = 1;
    PhysicsStepFromRest();
    EXPECT_FLOAT_EQ(apr->_parachuteRatio, 1) << "no slowing before the parachute opens";
    // Off the user's control and outside home, the drop-in falls at "RoleFallingVerticalSpeed" (15).
    ExpectNear(root->velocity(), {0, -15, 0});

    apr->BeginParachute();
    int steps = 0;
    // The limit of 100 steps keeps a ratio that never falls from hanging the test.
    while (apr->_parachuteRatio > 0.3f && steps < 100) {
        PhysicsStepFromRest();
        ++steps;
    }
    EXPECT_EQ(steps, 32) << "1.1 per second: about 0.64 s";
    // One step of 0.02 s takes off 0.022. After 31 steps the ratio is 0.318, still above the
    // target, and after 32 it is 0.296. It therefore ends slightly below 0.3 and not at it.
    EXPECT_NEAR(apr->_parachuteRatio, 1 - 32 * 1.1f * kStep, 1e-4f);
    EXPECT_LT(apr->_parachuteRatio, 0.3f);
    const float reached = apr->_parachuteRatio;
    PhysicsStepFromRest();
    EXPECT_FLOAT_EQ(apr->_parachuteRatio, reached) << "it stops once below the target";
    // The ratio scales the fall speed: 15 * 0.296 is about 4.4 units per second under the open
    // parachute.
    ExpectNear(root->velocity(), {0, -15 * reached, 0});
    apr->StopParachute();
    EXPECT_FLOAT_EQ(apr->_parachuteRatio, 1);
    EXPECT_FALSE(apr->_beginParachute);
}

TEST_F(APRControllerTest, GroundCountsAsLandingOnlyWithinTheBalanceHeight) {
    struct Case {
        const char* name;
        float below;
        const char* layer;
        bool inAirBefore;
        bool inAirAfter;
        bool groundRecorded;
    };
    // The ground ray reaches three balance heights, but only ground within one counts as landing.
    // In between, the point is recorded and InAir keeps its old value, which is why both old
    // values are tried at 5 units. With nothing in reach the character is in the air, whatever it
    // was before.
    const Case cases[] = {
        {"within the balance height", 1.0f, Const::GroundLayerMask, true, false, true},
        {"a wall counts too", 2.0f, Const::WallLayerMask, true, false, true},
        {"further down, in the air stays in the air", 5.0f, Const::GroundLayerMask, true, true, true},
        {"further down, standing stays standing", 5.0f, Const::GroundLayerMask, false, false, true},
        {"nothing within three balance heights", 9.0f, Const::GroundLayerMask, false, true, false},
        {"another layer is not ground", 1.0f, Const::ItemLayerName, false, true, false},
    };
    for (const Case& c : cases) {
        engine::GameObject* ground = Ground(RootPosition().y - c.below, c.layer);
        // The world is not stepped here, so the new ground has to be handed to the physics scene
        // before the character's ray can meet it.
        engine::Physics::SyncTransforms();
        apr->InAir = c.inAirBefore;
        // Cleared so that a height other than zero proves this step recorded a point. All the
        // grounds lie far above zero.
        role->groundPoint = glm::vec3(0);
        role->OnFixedUpdate();
        EXPECT_EQ(apr->InAir, c.inAirAfter) << c.name;
        EXPECT_EQ(role->groundPoint.y != 0, c.groundRecorded) << c.name;
        if (c.groundRecorded) {
            EXPECT_NEAR(role->groundPoint.y, RootPosition().y - c.below, 1e-3f) << c.name;
        }
        // The ground is removed at once, or the next case's ray would meet it too.
        engine::Runtime::Get().DestroyNow(ground);
        engine::Physics::SyncTransforms();
    }
}

TEST_F(APRControllerTest, TheFirstLandingEndsTheDropInWithAKickUp) {
    role->isLeafing = true;
    // Gravity and walking are switched off as during a real drop-in, so the checks below show that
    // landing brings them back.
    apr->SetGravityIsOn(false);
    apr->SetCanWalking(false);
    Ground(RootPosition().y - 5);
    engine::Physics::SyncTransforms();
    PhysicsStepFromRest();
    EXPECT_TRUE(role->isLeafing) << "ground beyond the balance height is no landing";

    engine::GameObject* near = Ground(RootPosition().y - 1);
    engine::Physics::SyncTransforms();
    PhysicsStepFromRest();
    EXPECT_FALSE(role->isLeafing);
    EXPECT_TRUE(apr->canWalking);
    EXPECT_TRUE(root->useGravity());
    EXPECT_FLOAT_EQ(apr->aprMoveLerpVal, 0.3f) << "the floor steering factor";
    // Landing first zeroes the velocity and then adds an upward impulse of 200, which gives the
    // mass of 5 a speed of 40. With the old fall speed still in it, the kick would be weaker.
    ExpectNear(root->velocity(), {0, 200 / kRootMass, 0}, "stopped, then kicked up by 200");
    engine::Runtime::Get().DestroyNow(near);
}

TEST_F(APRControllerTest, AFacingRequestIsUsedOnceAndOnlyAboveATenth) {
    engine::ConfigurableJoint* joint = RootJoint();
    const glm::quat before = joint->targetRotation;
    // A length of 0.05 is under the limit of 0.1: neither the target nor the request changes.
    apr->requireLookForward = {0.05f, 0, 0};
    role->OnFixedUpdate();
    ExpectNear(apr->requireLookForward, {0.05f, 0, 0}, "a short request is kept");
    ExpectSameRotation(apr->targetRotation, before);

    apr->SetLookRotation({3, 0, 0});
    role->OnFixedUpdate();
    ExpectNear(apr->requireLookForward, glm::vec3(0), "used once");
    // The target is inverse(look) x startRotation: undoing it turns forward (+Z) onto the request.
    ExpectNear(glm::inverse(apr->targetRotation) * apr->startRotation * glm::vec3(0, 0, 1), {1, 0, 0});
    // The step moves the joint 6 * 0.02 = 0.12 of the way to the target. The blend is linear and
    // has to be normalised to remain a rotation.
    ExpectSameRotation(joint->targetRotation,
                       glm::normalize(glm::lerp(before, apr->targetRotation, 6 * kStep)),
                       "the joint turns by turnSpeed x step");
    const glm::quat aimed = apr->targetRotation;
    // About 0.88 of the error is left after each step, so 100 steps bring it close to zero. The
    // request was cleared by the first step, which shows that the turn runs on the stored
    // targetRotation.
    for (int step = 0; step < 100; ++step) {
        role->OnFixedUpdate();
    }
    ExpectSameRotation(joint->targetRotation, aimed, "it keeps turning toward the target");
}

TEST_F(APRControllerTest, FacingFreezesWhileItCannotMoveUnlessOnlyTurning) {
    engine::ConfigurableJoint* joint = RootJoint();
    apr->SetCanMove(false, true);
    apr->SetLookRotation({1, 0, 0});
    const glm::quat held = joint->targetRotation;
    role->OnFixedUpdate();
    // A frozen body leaves the request in place, so the turn-only mode below can still use it.
    ExpectNear(apr->requireLookForward, {1, 0, 0}, "not used while frozen");
    ExpectSameRotation(joint->targetRotation, held);

    apr->SetOnlyRequireRotation(true);
    // The input points to -Z and the waiting request to +X, so the resulting direction tells which
    // of the two was used.
    MoveInput(0, -1);
    role->OnFixedUpdate();
    ExpectNear(apr->requireLookForward, glm::vec3(0), "turn-only mode takes the request over the input");
    ExpectNear(glm::inverse(apr->targetRotation) * glm::vec3(0, 0, 1), {1, 0, 0});

    apr->SetOnlyRequireRotation(false);
    apr->SetCanMove(true, true);
    // With normal control back, the request for -X and the input toward -Z compete again, and this
    // time the input has to win.
    apr->SetLookRotation({-1, 0, 0});
    role->OnFixedUpdate();
    ExpectNear(glm::inverse(apr->targetRotation) * glm::vec3(0, 0, 1), {0, 0, -1}, "move input wins");
    ExpectNear(apr->requireLookForward, {-1, 0, 0}, "the request waits for the input to stop");
}

TEST_F(APRControllerTest, TheGaitFollowsTheCharactersWalkingType) {
    struct Case {
        const char* roleId;
        bool normal;
        bool wolf;
        bool rooster;
    };
    for (const Case& c : {Case{"VuroVir", true, false, false}, Case{"Wolf", false, true, false},
                          Case{"Rooster", false, false, true}}) {
        const Role* fighter = SpawnFighter({0, 80, 0}, c.roleId);
        ASSERT_NE(fighter, nullptr);
        const BaseAPRWalking* gait = fighter->apr->walkingConfig.get();
        // The dynamic_casts check the concrete gait class. Three flags per row also make sure that
        // no gait passes as one of the others.
        EXPECT_EQ(dynamic_cast<const NormalWalking*>(gait) != nullptr, c.normal) << c.roleId;
        EXPECT_EQ(dynamic_cast<const WolfWalking*>(gait) != nullptr, c.wolf) << c.roleId;
        EXPECT_EQ(dynamic_cast<const RoosterWalking*>(gait) != nullptr, c.rooster) << c.roleId;
    }
    // Works on a copy so that the shared table row keeps its walking type for the other tests.
    StaticData::SDRole unknown = *role->sdRole;
    unknown.walkingType = 7;
    role->sdRole = &unknown;
    const BaseAPRWalking* kept = apr->walkingConfig.get();
    apr->SetWalkingConfig();
    EXPECT_EQ(apr->walkingConfig.get(), kept) << "an unknown walking type changes nothing";
    // The copy lives on the stack, so the role's pointer to it is cleared before the test ends.
    role->sdRole = nullptr;
}

TEST_F(APRControllerTest, SetUpMapsEveryBoneAndMeasuresItFromTheRoot) {
    // Bone indices run from 0 to 16. Lookups on either side of that range return null, and
    // SetBodyPart at 17 is dropped without adding an entry.
    EXPECT_EQ(apr->GetAPRPartCount(), 17);
    for (int index = 0; index < 17; ++index) {
        const APRPartHolder* part = apr->GetBodyPart(index);
        ASSERT_NE(part, nullptr) << index;
        EXPECT_EQ(part->partIdx, index);
        EXPECT_EQ(part->gameObject(), Child(role->gameObject(), kBonePaths[static_cast<size_t>(index)]));
        EXPECT_EQ(part->self(), role);
        // The offset is taken from the root in the spawn pose. SetPosition and ResetAllAPRPart
        // later place every bone from it, so it has to be right for each one.
        ExpectNear(part->defaultConfig.defaultPosRootOffset, part->transform()->position() - RootPosition(),
                   kBonePaths[static_cast<size_t>(index)]);
    }
    EXPECT_EQ(apr->GetBodyPart(17), nullptr);
    EXPECT_EQ(apr->GetBodyPart(-1), nullptr);
    apr->SetBodyPart(17, apr->GetBodyPart(Const::HeadIdx));
    EXPECT_EQ(apr->GetAPRPartCount(), 17) << "an index outside the map is ignored";
    EXPECT_EQ(apr->animPlayers.size(), 2u);
}

TEST_F(APRControllerTest, AMissingBoneLeavesANullEntryThatEveryOperationSkips) {
    LogCapture log;
    // Two ways to lose a bone: the head has no object at all, the neck has one without an
    // APRPartHolder. Both leave a null entry under their index, so the map still has 17 entries
    // and later indices don't shift.
    apr->Head = nullptr;
    apr->Neck2 = engine::GameObject::Create("Bare", role->transform());
    apr->PlayerSetup();
    EXPECT_EQ(apr->GetAPRPartCount(), 17);
    EXPECT_EQ(apr->GetBodyPart(Const::HeadIdx), nullptr);
    EXPECT_EQ(apr->GetBodyPart(Const::Neck2), nullptr);
    EXPECT_TRUE(log.Contains("error: APRController: bone Bare of TestRagdoll(Clone) has no APRPartHolder"))
        << (log.lines.empty() ? "" : log.lines.front());
    // There is nothing to compare from here on. The test passes if each operation, the physics
    // step and a world step get past the two null entries.
    apr->SetMass(2);
    apr->SetPosition({1, 2, 3});
    apr->ResetAllAPRPart();
    apr->UpdateScale();
    apr->AddForce({0, 1, 0}, engine::ForceMode::Impulse);
    apr->RequireResetPose();
    role->OnFixedUpdate();
    Step();
}

TEST_F(APRControllerTest, WholeBodyOperationsReachEveryBone) {
    apr->SetMass(2);
    // The second call has to start from initMass and not from the current mass. A bone that began
    // at 5 ends at 15; if the factors piled up it would be 30.
    apr->SetMass(3);
    apr->SetRoleLayer(engine::LayerMask::NameToLayer(Const::RiderMask));
    apr->SetForceIsOn(false);
    for (const auto& [index, entry] : apr->APR_Parts) {
        const APRPartHolder* part = entry.get();
        EXPECT_FLOAT_EQ(part->rigid->mass(), part->defaultConfig.initMass * 3) << "from the set-up mass";
        EXPECT_EQ(part->gameObject()->layer(), engine::LayerMask::NameToLayer(Const::RiderMask));
        EXPECT_FALSE(part->rigid->useGravity());
    }
    apr->ResetRoleLayer();
    // VelocityChange ignores mass, so light and heavy bones all gain exactly 2. Gravity is off and
    // the world is not stepped, so nothing else alters the speed.
    apr->AddForce({0, 2, 0}, engine::ForceMode::VelocityChange);
    for (const auto& [index, entry] : apr->APR_Parts) {
        EXPECT_EQ(entry->gameObject()->layer(), entry->defaultConfig.defaultLayer);
        ExpectNear(entry->rigid->velocity(), {0, 2, 0});
    }
    apr->SetAllVelocityZero();
    for (const auto& [index, entry] : apr->APR_Parts) {
        ExpectNear(entry->rigid->velocity(), glm::vec3(0));
    }
    // Only the root's position is checked as frozen. FreezePosition leaves its rotation free.
    apr->FrezzeMove();
    EXPECT_EQ(root->constraints(), engine::RigidbodyConstraints::FreezePosition);
}

TEST_F(APRControllerTest, PlacingTheBodyKeepsEveryBonesOffsetAndMovesTheCentreOfMass) {
    engine::GameObject* marker = engine::GameObject::Create("COMP");
    apr->COMP = marker->transform();
    apr->SetPosition({10, 20, 30});
    glm::vec3 weighted(0);
    float mass = 0;
    for (const auto& [index, entry] : apr->APR_Parts) {
        const glm::vec3 placed = entry->transform()->position();
        ExpectNear(placed, glm::vec3(10, 20, 30) + entry->defaultConfig.defaultPosRootOffset);
        // Bones up to the left foot count toward the centre of mass. Hands and neck have higher
        // indices and are left out of the sum and of the total mass alike.
        if (index <= Const::LeftFootIdx) {
            weighted += entry->rigid->mass() * placed;
            mass += entry->rigid->mass();
        }
    }
    // SetPosition updates the point and the marker at once, without a world step.
    ExpectNear(apr->CenterOfMassPoint, weighted / mass, "hands and neck are left out");
    ExpectNear(marker->transform()->position(), apr->CenterOfMassPoint);

    apr->ResetAllAPRPart();
    for (const auto& [index, entry] : apr->APR_Parts) {
        ExpectNear(entry->transform()->position(), entry->defaultConfig.defaultPosRootOffset,
                   "at the origin");
    }
    // The transform is kept before Root is cleared, because it is the only way left to see whether
    // the bone moved.
    engine::Transform* rootBone = apr->Root->transform();
    apr->Root = nullptr;
    apr->SetPosition({5, 5, 5});
    ExpectNear(rootBone->position(), glm::vec3(0), "without a root nothing moves");
}

TEST_F(APRControllerTest, TheCentreOfMassFollowsTheFallingBodyEveryFrame) {
    engine::GameObject* marker = engine::GameObject::Create("COMP");
    apr->COMP = marker->transform();
    // The first step puts the marker on the body. Without it, the starting height would be that of
    // a freshly created object.
    Step();
    const float start = marker->transform()->position().y;
    Step(10);
    glm::vec3 weighted(0);
    float mass = 0;
    for (int index : Const::CalMassPartIdx) {
        const APRPartHolder* part = apr->GetBodyPart(index);
        weighted += part->rigid->mass() * part->transform()->position();
        mass += part->rigid->mass();
    }
    // The mean is worked out again from the bones' current places, so a marker one step behind a
    // falling body would be off.
    ExpectNear(marker->transform()->position(), weighted / mass);
    EXPECT_LT(marker->transform()->position().y, start - 0.1f) << "the body fell and the marker came along";
}

TEST_F(APRControllerTest, APoseResetPutsBackTheLimbsButNotHeadFeetOrFacing) {
    const glm::quat bent = glm::angleAxis(0.5f, glm::vec3(1, 0, 0));
    for (const auto& [index, entry] : apr->APR_Parts) {
        // Every joint gets the same bend, different from its default, so a joint the reset skips
        // can be told from one it restored.
        entry->joint->targetRotation = bent;
    }
    // Without controls the root is not steered, so its bent target stays as it is unless the reset
    // touches it.
    apr->useControls = false;
    apr->RequireResetPose();
    role->OnFixedUpdate();
    EXPECT_FALSE(apr->ResetPose);
    // Lists all 17 bones. The false entries matter as much as the true ones: a reset that also
    // moved the root's target would turn the character around.
    const std::map<int, bool> restored = {
        {Const::RootIdx, false},         {Const::BodyIdx, true},          {Const::HeadIdx, false},
        {Const::UpperRightArmIdx, true}, {Const::LowerRightArmIdx, true}, {Const::UpperLeftArmIdx, true},
        {Const::LowerLeftArmIdx, true},  {Const::UpperRightLegIdx, true}, {Const::LowerRightLegIdx, true},
        {Const::UpperLeftLegIdx, true},  {Const::LowerLeftLegIdx, true},  {Const::RightFootIdx, false},
        {Const::LeftFootIdx, false},     {Const::RightHandIdx, false},    {Const::LeftHandIdx, false},
        {Const::Neck1, false},           {Const::Neck2, false},
    };
    for (const auto& [index, reset] : restored) {
        const APRPartHolder* part = apr->GetBodyPart(index);
        ExpectSameRotation(part->joint->targetRotation, reset ? part->defaultConfig.targetRotation : bent,
                           kBonePaths[static_cast<size_t>(index)]);
    }
}

TEST_F(APRControllerTest, SteeringFactorsComeFromTheConstantsAndTheDebugOverride) {
    EXPECT_FLOAT_EQ(apr->GetAprMoveVal(false), 0.3f);
    EXPECT_FLOAT_EQ(apr->GetAprMoveVal(true), 0.05f);
    // The two checks above run without a main object, so the plain constants have to be reachable
    // without one. From here on the debug value can take over.
    Main* main = MakeMain();
    main->gm->aprConiVal = 0.2f;
    EXPECT_FLOAT_EQ(apr->GetAprMoveVal(true), 0.2f);
    EXPECT_FLOAT_EQ(apr->GetAprMoveVal(false), 0.3f) << "the override is for the air only";
    apr->ResetAprMoveVal(true);
    EXPECT_FLOAT_EQ(apr->aprMoveLerpVal, 0.2f);
}

TEST_F(APRControllerTest, DropInSpeedsByGameAndController) {
    Main* main = MakeMain();
    struct Case {
        const char* name;
        GameType game;
        bool user;
        int gmHorizontal;
        int gmVertical;
        int horizontal;
        int vertical;
    };
    // Both debug speeds are 0 when unset and then the table values apply. At home a value of 30 or
    // 40 replaces them, while the last row shows that a battle ignores it.
    const Case cases[] = {
        {"the user in a battle", GameType::NormalFight, true, 0, 0, 8, 15},
        {"the AI in a battle", GameType::NormalFight, false, 0, 0, 6, 15},
        {"the user at home", GameType::Home, true, 0, 0, 12, 20},
        {"the AI at home", GameType::Home, false, 0, 0, 6, 20},
        {"debug speeds at home", GameType::Home, true, 30, 40, 30, 40},
        {"debug speeds only at home", GameType::NormalFight, true, 30, 40, 8, 15},
    };
    for (const Case& c : cases) {
        GameConfig config;
        config.type = c.game;
        main->curGameConfig = &config;
        main->gm->homeEatCoinHrzSpeed = c.gmHorizontal;
        main->gm->homeEatCoinVtcSpeed = c.gmVertical;
        role->realControll = c.user;
        EXPECT_EQ(apr->hrzontalSpeed(), c.horizontal) << c.name;
        EXPECT_EQ(apr->verticalSpeed(), c.vertical) << c.name;
        // The config ends with this loop pass, so main has to let go of it first.
        main->curGameConfig = nullptr;
    }
    auto* loose = engine::GameObject::Create("Loose")->AddComponent<APRController>();
    EXPECT_EQ(loose->hrzontalSpeed(), 0) << "no character, no drop-in";
    EXPECT_EQ(loose->verticalSpeed(), 0);
}

TEST_F(APRControllerTest, ARecoilPushesFromTheNextStepAndEndsWithItsCountdown) {
    Main* main = MakeMain();
    // The arguments are direction, force, seconds and the factor applied at each push.
    // AddRecoilForce only stores them and starts a countdown; the physics step does the pushing.
    apr->AddRecoilForce({1, 0, 0}, 100, 0.5f, 0.5f);
    EXPECT_TRUE(apr->recoiling);
    const int first = apr->recoilForceCDIdx;
    EXPECT_GT(first, 0);
    apr->AddRecoilForce({1, 0, 0}, 100, 0.1f, 0.5f);
    EXPECT_NE(apr->recoilForceCDIdx, first);
    // The old countdown has to be cancelled as well as forgotten. Left running, it would end the
    // new recoil at its own time.
    EXPECT_EQ(main->countdownHelper->GetData(first), nullptr) << "a new recoil replaces the running one";
    EXPECT_FLOAT_EQ(apr->recoilForceValue, 100) << "no push before the next step";

    PhysicsStepFromRest();
    // The force is multiplied before the push, so even the first one uses 100 * 0.5 = 50 and gives
    // the root a speed of 10.
    EXPECT_FLOAT_EQ(apr->recoilForceValue, 50);
    ExpectNear(root->velocity(), {50 / kRootMass, 0, 0});
    // Six steps are 0.12 s, just past the 0.1 s of the second recoil. Until now no world step has
    // run, so the countdown had not moved.
    Step(6);
    EXPECT_FALSE(apr->recoiling) << "the countdown ended it after 0.1 s";
    EXPECT_EQ(apr->recoilForceCDIdx, -1);

    // Five seconds is far more than has passed when OnDead comes, so it has to be the death that
    // ends this recoil.
    apr->AddRecoilForce({1, 0, 0}, 100, 5, 0.5f);
    apr->OnDead();
    EXPECT_FALSE(apr->recoiling);
}

// The fighter standing on the ground, its steps driven one frame at a time as the character's would be.
class APRControllerStandingTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        LoadTables({"SDRole", "SDConstant"});
        Ground(0);
        // The fighter starts just above the ground, so it settles onto it instead of beginning
        // inside it.
        role = SpawnFighter({0, 0.02f, 0});
        ASSERT_NE(role, nullptr);
        role->apr->OnGameStart();
        role->apr->ResetAprMoveVal(false);
    }
    // The order within a frame counts: the input first becomes a move direction, the character's
    // step turns that into velocities and joint targets, and the world step then acts on them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            role->rInput->OnUpdate();
            role->OnFixedUpdate();
            Step();
        }
    }
    glm::vec3 RootPosition() const { return role->rCurPosRoot->position(); }
    // A walking body leans, so the height part is dropped and the rest normalised. The dot
    // products in the tests then measure heading alone.
    glm::vec3 RootForward() const {
        return Framework::MathUtil::Normalize(Flat(role->rCurPosRoot->forward()));
    }
    static glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0, v.z}; }

    Role* role = nullptr;
};

TEST_F(APRControllerStandingTest, TheBodyTurnsToFaceARequest) {
    // 25 frames, half a second, let the body settle before it is judged or measured.
    Frames(25);
    EXPECT_FALSE(role->apr->InAir);
    EXPECT_GT(glm::dot(RootForward(), glm::vec3(0, 0, 1)), 0.99f) << "it starts facing +Z";
    role->apr->SetLookRotation({1, 0, 0});
    Frames(100);
    // A dot product above 0.95 puts the body within about 18 degrees of the requested direction
    // after two seconds.
    EXPECT_GT(glm::dot(RootForward(), glm::vec3(1, 0, 0)), 0.95f);
    EXPECT_GT(RootPosition().y, 1.5f) << "still standing";
}

TEST_F(APRControllerStandingTest, MoveInputWalksTheBodyAlongItAndFacesIt) {
    Frames(25);
    const glm::vec3 start = RootPosition();
    // The input is set once, and Frames passes it to the ragdoll again in every frame.
    role->rInput->SetOuterInput(-1, 0);
    Frames(100);
    const glm::vec3 moved = RootPosition() - start;
    // At the move speed of 10, two seconds would cover 20 units. The limit of 5 leaves room for
    // speeding up, turning and an uneven gait.
    EXPECT_LT(moved.x, -5) << "two seconds toward -X";
    EXPECT_LT(std::abs(moved.z), 1.5f);
    EXPECT_GT(glm::dot(RootForward(), glm::vec3(-1, 0, 0)), 0.9f);
    EXPECT_GT(RootPosition().y, 1.2f) << "still standing";
}

// The shipped alpaca template dropped in from the sky over flat ground, with a main object for the
// combat layers and countdowns, driven frame by frame as its character's steps would be.
class APRControllerDropInTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        LoadTables({"SDRole", "SDConstant"});
        // The main object has to exist before the role is created and initialised, since the
        // layers and countdowns come from it.
        MakeMain();
        Ground(0);
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Roles/VuroVir");
        ASSERT_TRUE(prefab);
        role = engine::Instantiate(*prefab, {0, 100, 0}, glm::quat(1, 0, 0, 0))->GetComponent<Role>();
        ASSERT_NE(role, nullptr);
        role->Init(RoleType::MainPlayer, "VuroVir");
        ASSERT_TRUE(role->isInit);
        apr = role->apr.get();
        apr->OnGameStart();
        // What the character's drop-in start asks of its ragdoll.
        role->isLeafing = true;
        // Selects the air steering factor. Landing has to change it to the floor value, which the
        // test checks.
        apr->ResetAprMoveVal(true);
        apr->SetCanWalking(false);
        apr->RequireResetPose();
        apr->SetGravityIsOn(false);
    }
    float RootHeight() const { return role->rCurPosRoot->position().y; }
    // Vertical speed of the root, negative while it falls.
    float RootFall() const { return apr->GetBodyPart(Const::RootIdx)->rigid->velocity().y; }
    void Frame() {
        role->OnFixedUpdate();
        Step();
    }

    Role* role = nullptr;
    APRController* apr = nullptr;
};

TEST_F(APRControllerDropInTest, TheBodyFallsAtTheTableSpeedAndLandsOnceNearTheGround) {
    int frames = 0;
    float fastest = 0;
    // From a height of 100 at 15 units per second the fall takes about 7 s, some 350 frames, so
    // 1000 is only a stop for a fall that never lands.
    while (frames < 1000) {
        role->OnFixedUpdate();
        // Leaves the loop after the character's step and before the world step, so the checks
        // below read the velocity just as the landing set it.
        if (!role->isLeafing) {
            break;
        }
        Step();
        // Falling speeds are negative, so the smallest value is the fastest fall.
        fastest = std::min(fastest, RootFall());
        ++frames;
        // At 15 units per second the body drops 0.3 in a frame, so it can be no more than that
        // below the balance height when the next step notices the ground. The margin of 0.5 covers
        // this.
        ASSERT_GT(RootHeight(), apr->balanceHeight - 0.5f) << "it lands before reaching the ground";
    }
    ASSERT_FALSE(role->isLeafing) << "landed";
    EXPECT_NEAR(fastest, -15, 0.5f) << "\"RoleFallingVerticalSpeed\" with the gravity off";
    EXPECT_LT(RootHeight(), apr->balanceHeight);
    EXPECT_NEAR(RootFall(), 200 / apr->GetBodyPart(Const::RootIdx)->rigid->mass(), 1e-3f)
        << "stopped and kicked up";
    EXPECT_NEAR(role->groundPoint.y, 0, 1e-3f);
    EXPECT_FALSE(apr->InAir);
    EXPECT_TRUE(apr->canWalking);
    EXPECT_FLOAT_EQ(apr->aprMoveLerpVal, 0.3f);
    // Three seconds for the kick upward to fade and the body to come down and find its balance.
    // The drop-in must not start again in that time.
    for (int i = 0; i < 150; ++i) {
        Frame();
    }
    EXPECT_FALSE(role->isLeafing);
    EXPECT_TRUE(role->isOnGround);
    EXPECT_GT(glm::dot(role->rCurPosRoot->up(), glm::vec3(0, 1, 0)), 0.9f) << "it stands after landing";
}

} // namespace
