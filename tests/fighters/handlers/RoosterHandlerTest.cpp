/*
 * Checks the rooster's handler: a hit's numbers are replaced by those of the rooster's data row, a
 * fall brings it back from above, and its touch pecks when it is attacking. A listener on the
 * event bus collects the fighters that roosters are called to attack. Whether a fall sends that
 * call depends on a hit in the same life and on the attacker still being alive.
 */
#include "tests/fighters/handlers/HandlerFixture.h"

#include "data/static/SDLitAnimal.h"
#include "fighters/role/handlers/LitAnimalHandler.h"
#include "fighters/role/handlers/MainPlayerHandler.h"
#include "game/Const.h"

#include "engine/physics/Collision.h"

using namespace Zor;

namespace {

// A rooster on the arena, the user's fighter beside it, and a listener of the roosters' call to attack.
class RoosterHandlerTest : public HandlerFixture {
protected:
    void SetUp() override {
        HandlerFixture::SetUp();
        user = SpawnFighter(self(), {-2, 0.02f, 0});
        rooster = Spawn("Rooster", RoleType::LitAnimal, {2, 0.02f, 0});
        ASSERT_TRUE(user && rooster);
        // The rooster keeps ownership of its handler; this pointer only gives access to the
        // members of the derived class. The cast fails if the template was set up as another kind.
        handler = dynamic_cast<LitAnimalHandler*>(rooster->rHandler.get());
        ASSERT_NE(handler, nullptr);
        ASSERT_NE(handler->sdAnimal, nullptr);
        // The event bus is created by the base SetUp, so the listener can only be registered after
        // it.
        main->eventMgr->RegisterAction<Role*>(Const::litAnimalStartAttack, called);
        Step(20);
    }

    Role* user = nullptr;
    Role* rooster = nullptr;
    LitAnimalHandler* handler = nullptr;
    std::vector<Role*> calls;
    // Adds each called target in order, so a test can check both how often the call went out and
    // whom it named.
    Framework::Callback<Role*> called{[this](Role* target) { calls.push_back(target); }};
};

TEST_F(RoosterHandlerTest, AnyHitKnocksTheRoosterWithItsOwnNumbers) {
    const HitObjType kinds[] = {HitObjType::Weapon, HitObjType::Bullet, HitObjType::Shield};
    for (HitObjType kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The hit comes in with force 1234, offset 2, time 7 and decrease 0.99, and each of them
        // must be overwritten by the row's value, whatever the kind of hit.
        AttackInfo info = Hit(user, rooster, 1234);
        info.hitObjType = kind;
        info.hitYOffset = 2;
        info.hitTime = 7;
        info.hitForceDecrease = 0.99f;
        handler->BeforeStartBeHit(info, true);
        EXPECT_FLOAT_EQ(info.hitForce, static_cast<float>(handler->sdAnimal->beHitForce));
        EXPECT_FLOAT_EQ(info.hitYOffset, handler->sdAnimal->BehitYOffset);
        EXPECT_FLOAT_EQ(info.hitTime, static_cast<float>(handler->sdAnimal->hitTime));
        EXPECT_FLOAT_EQ(info.hitForceDecrease, handler->sdAnimal->hitForceDecrease);
    }
    // Walking is switched on first, so that the false after the hit is the hit's doing and the
    // true at the end is the recovery's.
    rooster->apr->SetCanWalking(true);
    rooster->OnBeHit(Hit(user, rooster, 1234), true);
    EXPECT_FALSE(rooster->apr->canWalking) << "a knocked rooster stops walking";
    StepSeconds(static_cast<float>(handler->sdAnimal->hitTime) + 0.1f);
    EXPECT_FALSE(rooster->BeHit()) << "for its own hit time";
    EXPECT_TRUE(rooster->apr->canWalking);
}

TEST_F(RoosterHandlerTest, AFallenRoosterDropsInAgainAtARandomSpotAndCallsTheRoostersOnlyOnALiveAttacker) {
    rooster->OnBeHit(Hit(user, rooster), true);
    rooster->OnDie();
    EXPECT_EQ(calls, std::vector<Role*>{user}) << "every rooster attacks the fighter that knocked it off";
    EXPECT_FALSE(rooster->IsDead) << "roosters come back";
    EXPECT_TRUE(rooster->isLeafing);
    const glm::vec3 spot = rooster->rCurPosRoot->position();
    EXPECT_NEAR(spot.y, 50, 0.01f);
    // The fixture's circle has radius 10 around the origin, and height is left out of the length:
    // a spot at (6, 50, 8) measures exactly 10 and passes.
    EXPECT_LE(glm::length(glm::vec2(spot.x, spot.z)), 10.01f) << "within the arena";

    calls.clear();
    // Ending the drop-in starts a new life. The user's hit belonged to the life before, so this
    // fall has nobody to blame.
    rooster->EndLeafing();
    rooster->OnDie();
    EXPECT_TRUE(calls.empty()) << "a fall without a hit in this life calls nobody";

    rooster->EndLeafing();
    StepSeconds(1.1f);
    rooster->OnBeHit(Hit(user, rooster), true);
    // The user has to die before the rooster does, as the attacker's state is looked at when the
    // rooster falls.
    user->OnDie();
    rooster->OnDie();
    EXPECT_TRUE(calls.empty()) << "an attacker that has fallen too is not called on";
}

TEST_F(RoosterHandlerTest, AnAttackingRoosterPecksASlotHeldCharacterItTouchesAtFullForce) {
    engine::Collision touch;
    rooster->OnTouchOtherRole(touch, user);
    EXPECT_FALSE(user->BeHit()) << "a rooster that does not attack does not peck";

    // The attack state set here holds for the rest of the test, so the wolf is spared only because
    // no slot holds it: Spawn, unlike SpawnFighter, gives it to none.
    rooster->rAI->aiAction = RoleAIAction::Attack;
    Role* wolf = Spawn("Wolf", RoleType::WildAnimal, {6, 0.02f, 0});
    rooster->OnTouchOtherRole(touch, wolf);
    EXPECT_FALSE(wolf->BeHit()) << "only characters held by a slot are pecked";

    AttackInfo peck = handler->PeckInfo(user, glm::vec3(0.0f));
    user->rHandler->BeforeStartBeHit(peck, true);
    EXPECT_FLOAT_EQ(peck.hitForce, 500) << "a rooster holds no weapon whose decay could weaken its peck";

    rooster->OnTouchOtherRole(touch, user);
    EXPECT_TRUE(user->BeHit());
    EXPECT_EQ(user->lastBeHitRole.get(), rooster);
}

} // namespace
