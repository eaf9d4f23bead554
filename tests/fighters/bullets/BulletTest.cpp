/*
 * Fires bullets from the real pool and hands them colliders directly, so each test picks the
 * contact instead of waiting for physics to bring it about. Gunner makes an armed fighter, Fire
 * turns its weapon's table row into a pool request, and Dummy makes a cheap target. The tests then
 * read the result from the bullet (isDestroy, active state, animation, gravity, trace target) and
 * from the victim through WasHitBy. Tests that rely on a search of the surroundings call Step
 * first, so that the physics world knows the new colliders before the bullet looks for them.
 */
#include "tests/fighters/weapons/holder/HolderFixture.h"

#include "data/static/SDBullet.h"
#include "fighters/bullets/Bullet.h"
#include "fighters/bullets/BulletGenerData.h"
#include "fighters/role/RoleShield.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "game/pools/BulletPoolObj.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zor;

namespace {

// The shipped bullets fired from the bullet pool by fighters holding the shipped guns, their bodies
// held still where the test puts them.
class BulletTest : public HolderFixture {
protected:
    // The weapon database has to be filled here because Fire looks up each bullet through its
    // weapon's row. A missing pool collection is fatal at this point, which keeps the test body
    // from running with a null pools.
    void SetUp() override {
        HolderFixture::SetUp();
        main->weaponDB->Init();
        pools = main->poolMgrCollection;
        ASSERT_NE(pools, nullptr);
    }

    // The returned role belongs to the scene, not to the caller. Marking it as player-controlled
    // comes before handing over the weapon, so the flag is already set when GetItem runs.
    Role* Gunner(const glm::vec3& position, const std::string& weaponId) {
        Role* role = SpawnHolder(position, RoleType::MainPlayer, "VuroVir");
        role->controlledByPlayer = true;
        role->GetItem(MakeWeapon(weaponId));
        return role;
    }
    // A bullet of the weapon's row fired from a point along a direction, as a weapon asks for it.
    Bullet* Fire(Role* owner, const std::string& weaponId, const glm::vec3& from, const glm::vec3& dir) {
        // The bullet id is taken from the weapon's own row, so a test names a weapon and gets
        // whatever bullet that weapon shoots. An unknown weapon, or one without a bullet, records
        // a failure and yields null. The fatal ASSERT macros cannot be used in a function that
        // returns a value, which is why callers check the result themselves.
        const WeaponData* data = main->weaponDB->GetWeaponData(weaponId);
        if (!data || !data->sdBullet) {
            ADD_FAILURE() << "no bullet for " << weaponId;
            return nullptr;
        }
        BulletGenerData request;
        request.bulletID = data->sdBullet->id;
        request.weaponID = weaponId;
        request.ownedRole = owner;
        request.initPosition = from;
        request.initForward = dir;
        // The shared entry is released when this function returns and the caller keeps a plain
        // pointer, so the caller does not own the bullet.
        const std::shared_ptr<BulletPoolObj> entry = pools->GenerateBullet(request);
        Bullet* bullet = entry ? entry->bullet.get() : nullptr;
        EXPECT_NE(bullet, nullptr) << "no bullet made for " << weaponId;
        return bullet;
    }
    // A bare character: one box on the role layer, ready to be hit, with no body or weapons.
    static Role* Dummy(const glm::vec3& position) {
        engine::GameObject* object = engine::GameObject::Create("Dummy");
        object->SetLayer(engine::LayerMask::NameToLayer("Role"));
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1, 0.5f});
        auto* role = object->AddComponent<Role>();
        // No Init runs on this role, so the flag that marks it as initialised is set by hand.
        role->isInit = true;
        return role;
    }
    // Both halves matter when a victim is used for several shots: BeHit tells whether it is in the
    // hit state now, while lastBeHitRole tells who put it there and could still name the attacker
    // of an earlier shot.
    static bool WasHitBy(const Role* victim, const Role* attacker) {
        return victim->BeHit() && victim->lastBeHitRole.get() == attacker;
    }

    PoolMgrCollection* pools = nullptr;
};

// Each contact kind, handed straight to an armed Spit: what ends the flight, and who is hit.
TEST_F(BulletTest, TheContactOrderDecidesWhatEndsTheFlightAndWhoIsHit) {
    enum class Touch {
        Victim,
        ShieldedVictim,
        VictimsBubble,
        ShootersBubble,
        Shooter,
        Ground,
        Wall,
        Item,
        DeadShooter
    };
    struct Case {
        const char* name;
        Touch touch;
        // Expected value of isDestroy straight after the contact; the bullet's object must then be
        // inactive exactly when this is true.
        bool ends;
        bool victimHit;
    };
    const Case cases[] = {
        {"a character is hit", Touch::Victim, true, true},
        {"a raised shield stops the bullet unhurt", Touch::ShieldedVictim, true, false},
        {"the victim's shield bubble stops the bullet", Touch::VictimsBubble, true, false},
        {"the shooter's own shield bubble is flown through", Touch::ShootersBubble, false, false},
        {"the shooter's own body is passed through", Touch::Shooter, false, false},
        {"the ground ends it", Touch::Ground, true, false},
        {"a wall ends it", Touch::Wall, true, false},
        {"an item is flown through", Touch::Item, false, false},
        {"a dead shooter's bullet vanishes at its next contact", Touch::DeadShooter, true, false},
    };
    // The two fighters stand 6 apart and each bullet starts at z = 3 between them. No physics step
    // runs in this test, so the outcome comes from the collider handed over and not from these
    // distances.
    Role* shooter = Gunner({0, 1, 0}, "Saliva");
    Role* victim = Gunner({0, 1, 6}, "Saliva");
    engine::GameObject* ground = Ground(0);
    engine::GameObject* wall = Ground(-5, "Wall");
    engine::GameObject* item = Ground(-10, "Item");
    // Both bubbles are built the same way and differ just in the bearer given to RoleShield. That
    // bearer is what lets the bullet stop at one bubble and fly through the other.
    auto bubble = [](Role* bearer) {
        engine::GameObject* object = engine::GameObject::Create("Shield");
        object->tag = "Shield";
        object->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        object->AddComponent<RoleShield>()->Init(bearer, 5);
        return object->GetComponent<engine::Collider>();
    };
    engine::Collider* victimsBubble = bubble(victim);
    engine::Collider* shootersBubble = bubble(shooter);
    // The contact is a body part below the fighter's object, so the bullet has to work its way
    // from a child collider to the role that owns it.
    auto* victimCollider = Child(victim->gameObject(), "Root/Body")->GetComponent<engine::Collider>();
    auto* shooterCollider = Child(shooter->gameObject(), "Root/Body")->GetComponent<engine::Collider>();
    ASSERT_TRUE(victimCollider && shooterCollider);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the victim hit. Without this reset the shielded case after it
        // would still read BeHit as true and fail. The two flags below are assigned in every
        // round, so they need no separate reset.
        victim->OnEndBeHit({});
        victim->inDefense = c.touch == Touch::ShieldedVictim;
        shooter->IsDead = c.touch == Touch::DeadShooter;
        Bullet* bullet = Fire(shooter, "Saliva", {0, 1, 3}, {0, 0, 1});
        ASSERT_NE(bullet, nullptr);
        // The victim's body is the default contact, shared by the plain, the shielded and the
        // dead-shooter cases; those differ through the flags set above.
        engine::Collider* other = victimCollider;
        if (c.touch == Touch::Shooter) {
            other = shooterCollider;
        } else if (c.touch == Touch::VictimsBubble) {
            other = victimsBubble;
        } else if (c.touch == Touch::ShootersBubble) {
            other = shootersBubble;
        } else if (c.touch == Touch::Ground) {
            other = ground->GetComponent<engine::Collider>();
        } else if (c.touch == Touch::Wall) {
            other = wall->GetComponent<engine::Collider>();
        } else if (c.touch == Touch::Item) {
            other = item->GetComponent<engine::Collider>();
        }
        bullet->OnTriggerEnter(other);
        EXPECT_EQ(bullet->isDestroy, c.ends);
        EXPECT_EQ(bullet->gameObject()->activeSelf(), !c.ends) << "a finished bullet is back in its pool";
        EXPECT_EQ(WasHitBy(victim, shooter), c.victimHit);
        // A bullet that flew through its contact is still live, so it is ended by hand before the
        // next round fires another.
        if (!c.ends) {
            bullet->DestroySelf({});
        }
    }
    // The last case leaves the shooter dead, so the flags are put back before the fixture is torn
    // down.
    shooter->IsDead = false;
    victim->inDefense = false;
}

// A rocket bursting on the ground hits the 20 first characters within its radius, never its shooter
// nor anyone outside the radius.
TEST_F(BulletTest, AnExplosionHitsAtMostTwentyWithinItsRadiusAndNeverTheShooter) {
    const StaticData::SDBullet* rocket = StaticData::SDBullet::GetData("Rocket");
    ASSERT_NE(rocket, nullptr);
    ASSERT_GT(rocket->radius, 1);
    Role* shooter = Gunner({0, 0.5f, 0}, "Bazooka");
    engine::GameObject* ground = Ground(0);
    std::vector<Role*> near;
    // There are 24 candidates for 20 places, so the limit is really reached. The last angle is 23
    // * 0.26 = 5.98, short of a full turn of 6.28, so no two share a spot. The scale also applies
    // to the height: with a radius of 4 each stands 2 out and 1 up, about 2.24 from the origin and
    // well inside the blast.
    for (int i = 0; i < 24; ++i) {
        const float angle = static_cast<float>(i) * 0.26f;
        near.push_back(Dummy(glm::vec3(std::cos(angle), 0.5f, std::sin(angle)) * (rocket->radius * 0.5f)));
    }
    Role* far = Dummy({rocket->radius + 2, 0.5f, 0});
    // The blast searches the physics world, which takes in the new boxes during a step; without it
    // the ring might not be found.
    Step();
    Bullet* bullet = Fire(shooter, "Bazooka", {0, 0.3f, 0}, {1, 0, 0});
    ASSERT_NE(bullet, nullptr);
    bullet->OnTriggerEnter(ground->GetComponent<engine::Collider>());
    int hit = 0;
    for (const Role* role : near) {
        hit += WasHitBy(role, shooter) ? 1 : 0;
    }
    // Just the number of victims is compared, since which 20 of the 24 come back depends on the
    // order of the physics query.
    EXPECT_EQ(hit, Bullet::kRoleBuffer);
    EXPECT_FALSE(shooter->BeHit()) << "the shooter stood inside its own blast";
    EXPECT_FALSE(far->BeHit());
    EXPECT_TRUE(bullet->isDestroy);
}

// The same spit hits harder close to the muzzle than far from it.
TEST_F(BulletTest, TheKnockBackFadesWithTheDistanceFlown) {
    const StaticData::SDBullet* spit = StaticData::SDBullet::GetData("Spit");
    ASSERT_NE(spit, nullptr);
    Role* shooter = Gunner({0, 1, 0}, "Saliva");
    Role* victim = Gunner({0, 1, 30}, "Saliva");
    auto* body = Child(victim->gameObject(), "Root/Body")->GetComponent<engine::Collider>();
    // Fires from the given distance before the victim, then moves the bullet to z = 29.7 so that
    // the flight length is exact. A distance of 0.5 starts at z = 29.5 and counts as 0.2 flown;
    // disImpulse + 1 counts as disImpulse + 0.7, which is past the fall-off. The contact point is
    // the same for each shot, leaving the distance as the one thing that changes.
    auto forceFrom = [&](float distance) {
        // Clears the hit left by the previous shot, so that WasHitBy speaks for this one.
        victim->OnEndBeHit({});
        Bullet* bullet = Fire(shooter, "Saliva", {0, 1, 30 - distance}, {0, 0, 1});
        bullet->transform()->SetPosition({0, 1, 29.7f});
        bullet->OnTriggerEnter(body);
        EXPECT_TRUE(WasHitBy(victim, shooter));
        return victim->apr->hitForce;
    };
    const float close = forceFrom(0.5f);
    const float midway = forceFrom(spit->disImpulse * 0.5f);
    const float beyond = forceFrom(spit->disImpulse + 1);
    EXPECT_GT(close, 0);
    EXPECT_GT(close, midway);
    EXPECT_GT(midway, beyond);
    EXPECT_NEAR(beyond, 0, 1e-4f) << "past its fall-off distance a bullet only touches";
}

// A bullet with an animation sticks in the wall it touches: its animation freezes a moment later and
// it goes back to its pool only when its life ends.
TEST_F(BulletTest, AnAnimatedBulletSticksInAWallUntilItsLifeEnds) {
    const StaticData::SDBullet* spear = StaticData::SDBullet::GetData("SpearBullet");
    ASSERT_NE(spear, nullptr);
    Role* shooter = Gunner({0, 1, 0}, "Spear");
    engine::GameObject* wall = Ground(-5, "Wall");
    Bullet* bullet = Fire(shooter, "Spear", {0, 1, 2}, {0, 0, 1});
    ASSERT_NE(bullet, nullptr);
    // The animator is attached by hand after firing, because having one is what makes this bullet
    // stick instead of ending at the wall.
    bullet->anim = bullet->gameObject()->AddComponent<engine::Animator>();
    bullet->OnTriggerEnter(wall->GetComponent<engine::Collider>());
    EXPECT_FALSE(bullet->isDestroy);
    // The freeze is delayed, so the animation must still run at full speed directly after the
    // contact.
    EXPECT_FLOAT_EQ(bullet->anim->speed, 1);
    const glm::vec3 stuckAt = bullet->transform()->position();
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(bullet->anim->speed, 0) << "frozen 0.08 s after sticking";
    EXPECT_LT(glm::distance(bullet->transform()->position(), stuckAt), 1e-4f) << "it stays where it stuck";
    EXPECT_FALSE(bullet->isDestroy);
    // Together with the 0.1 s already spent, this goes past the bullet's whole life, so the end
    // must have come by now.
    StepSeconds(spear->destroyTime);
    EXPECT_TRUE(bullet->isDestroy);
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
}

// A pooled bullet starts every flight afresh: no layer kept from the last one, and the template's
// gravity back on after a homing flight switched it off.
TEST_F(BulletTest, ARearmedBulletForgetsItsLastLayerAndGetsItsGravityBack) {
    // The row itself is edited, so the change applies to the next bullet fired from it. The dummy
    // stands 3 ahead of the muzzle, well within the trace range of 8.
    auto* spit = EditRow<StaticData::SDBullet>("Spit");
    ASSERT_NE(spit, nullptr);
    spit->canTrace = true;
    spit->traceRange = 8;
    spit->traceSpeed = 20;
    spit->traceDirInterpol = 5;
    spit->traceSpeedInterpol = 5;
    Role* shooter = Gunner({0, 1, 0}, "Saliva");
    Dummy({0, 0.5f, 4});
    Step();
    Bullet* bullet = Fire(shooter, "Saliva", {0, 1, 1}, {0, 0, 1});
    ASSERT_NE(bullet, nullptr);
    ASSERT_TRUE(bullet->rigid->useGravity()) << "the spit template falls under the engine's gravity";
    // Homing begins with the first step after firing, which is why gravity is still on just before
    // this line and off after it.
    Step();
    ASSERT_TRUE(bullet->traceTarget) << "the spit homes on the character ahead";
    EXPECT_FALSE(bullet->rigid->useGravity());
    bullet->OnTriggerEnter(Ground(0)->GetComponent<engine::Collider>());
    ASSERT_TRUE(bullet->isDestroy);
    ASSERT_NE(bullet->hitLayer, -1);

    // Homing must be off before the second shot; otherwise gravity could be switched off again by
    // the new flight and the check would say nothing about re-arming.
    spit->canTrace = false;
    Bullet* again = Fire(shooter, "Saliva", {0, 1, 1}, {0, 0, 1});
    // The same pointer shows that the bullet was reused. With a fresh bullet the checks below
    // would pass without proving anything.
    ASSERT_EQ(again, bullet) << "the pool hands the same bullet out again";
    EXPECT_EQ(again->hitLayer, -1);
    EXPECT_TRUE(again->rigid->useGravity());
    EXPECT_FALSE(again->traceTarget);
}

// A homing beam picks the nearest character that may be chased and steers to it, passing over its
// shooter and the dead.
TEST_F(BulletTest, AHomingBulletChasesTheNearestLiveCharacterNotItsShooter) {
    const StaticData::SDBullet* beam = StaticData::SDBullet::GetData("Flashlight");
    ASSERT_TRUE(beam && beam->canTrace);
    Role* shooter = Gunner({0, 1, 0}, "FlashLight");
    // Distances from the muzzle at (0, 1, 1): the shooter is 1 away, the dead character about
    // 1.58, the live target about 3.64, and the last dummy more than the trace range. Two nearer
    // candidates must be passed over for the target to be picked.
    Role* dead = Dummy({1.5f, 0.5f, 1});
    dead->IsDead = true;
    Role* target = Dummy({-3, 0.5f, 3});
    Dummy({0, 0.5f, beam->traceRange + 3});
    Step();
    Bullet* bullet = Fire(shooter, "FlashLight", {0, 1, 1}, {0, 0, 1});
    ASSERT_NE(bullet, nullptr);
    Step();
    EXPECT_EQ(bullet->traceTarget.get(), target);
    const float before = glm::distance(bullet->transform()->position(), target->transform()->position());
    Step(5);
    EXPECT_LT(glm::distance(bullet->transform()->position(), target->transform()->position()), before);
    // The bullet was fired straight along z, so a negative x can only come from steering toward
    // the target at x = -3.
    EXPECT_LT(bullet->moveTargetForward.x, 0) << "it turns toward the target";
}

} // namespace

namespace {

// A character is where its ragdoll is: the shipped fighter's object stays where it was made while its
// ragdoll walks, and a homing beam looks for, and steers at, the ragdoll.
TEST_F(BulletTest, AHomingBulletFindsAndChasesTheRagdollNotTheObjectItWasMadeAt) {
    const StaticData::SDBullet* beam = StaticData::SDBullet::GetData("Flashlight");
    ASSERT_TRUE(beam && beam->canTrace);
    Role* shooter = Gunner({0, 1, 0}, "FlashLight");
    // Three trace ranges away, so a search that used the object's own position would find nothing.
    const glm::vec3 madeAt{0, 0.02f, beam->traceRange * 3};
    Role* target = SpawnShipped("VuroVir", RoleType::MainPlayer, madeAt);
    ASSERT_NE(target, nullptr);
    std::vector<engine::Rigidbody*> bodies;
    target->gameObject()->GetComponentsInChildren(bodies, true);
    // Kinematic bodies are not moved by gravity or contacts, so the ragdoll stays where the next
    // lines put it while the bullet flies.
    for (engine::Rigidbody* body : bodies) {
        body->SetIsKinematic(true);
    }
    target->apr->SetPosition({-3, 1, 3});
    Step();
    ASSERT_EQ(target->transform()->position(), madeAt) << "the object stayed where it was made";
    Bullet* bullet = Fire(shooter, "FlashLight", {0, 1, 1}, {0, 0, 1});
    ASSERT_NE(bullet, nullptr);
    Step();
    ASSERT_EQ(bullet->traceTarget.get(), target) << "the ragdoll is within range";
    const glm::vec3 root = target->rCurPosRoot->position();
    // The distance is measured to the point on the floor below the root bone, using the ragdoll's
    // x and z with a height of 0.
    const glm::vec3 foot{root.x, 0, root.z};
    const float before = glm::distance(bullet->transform()->position(), foot);
    Step(5);
    EXPECT_LT(glm::distance(bullet->transform()->position(), foot), before);
    EXPECT_LT(bullet->moveTargetForward.x, 0) << "it turns toward the ragdoll";
}

} // namespace
