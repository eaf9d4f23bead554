/*
 * Drives a shipped suction weapon through its hold cycle and checks each stage: a touch pins a
 * character at the muzzle and reports a hold, then a release frees it and reports a throw. Most
 * tests start from one fighter already armed with the vacuum; the last three build their own
 * holders, so that a wolf can hold too. A test spawns a victim, hands its body collider to the
 * weapon, ends the hold by input, time or removal, and reads the state left on victim, weapon and
 * holder. Recorders for hits and releases have to exist before the event they are meant to catch.
 */
#include "SuctionFixture.h"

#include "data/static/SDWeapon.h"
#include "fighters/camera/RoleCamera.h"
#include "fighters/role/Player.h"
#include "fighters/weapons/EWeaponProperty.h"
#include "fighters/weapons/WeaponDropedData.h"
#include "framework/audio/AudioMgr.h"
#include "game/cameras/MainCamera.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/components/Camera.h"

#include <functional>
#include <memory>

using namespace Zor;

namespace {

// Gives each test a fresh fighter with the vacuum in hand, so a test needs only a victim and a
// touch to start a hold.
class SuctionTest : public SuctionFixture {
protected:
    // The base set-up comes first because spawning and arming need its tables, weapon database and
    // floor. A failed assertion here keeps the test body from running, so the tests use the three
    // fields without null checks.
    void SetUp() override {
        SuctionFixture::SetUp();
        holder = SpawnFighter({0, 0, 0});
        vacuum = Arm(holder, "Vacuum");
        ASSERT_TRUE(holder && vacuum);
        row = StaticData::SDWeapon::GetData("Vacuum");
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->sorption);
    }
    // A fighter standing away from the holder, ready to be touched.
    static Role* Victim(float x) { return SpawnFighter({x, 0, 6}); }
    // Reads the holder's own value for a property, so expected times and forces follow the weapon
    // data the holder really has instead of constants copied into the tests.
    float Upgrade(EWeaponProperty property) const { return holder->rWeapon->GetWeaponUpdgradeData(property); }

    Role* holder = nullptr;
    Weapon* vacuum = nullptr;
    // The vacuum's table row, the source of the expected values that do not come from the holder's
    // upgrade data, such as the throw's duration and the swelling factor.
    const StaticData::SDWeapon* row = nullptr;
};

// The limit is one here: the first touch takes the count from 0 to 1, which already makes the
// weapon full.
TEST_F(SuctionTest, OutsideASuperSkillOneHeldCharacterFillsTheWeapon) {
    Role* first = Victim(0);
    Role* second = Victim(4);
    ASSERT_TRUE(first && second);

    Touch(vacuum, first);
    EXPECT_TRUE(Listed(vacuum, first));
    EXPECT_EQ(vacuum->CurSorpCount(), 1);
    EXPECT_TRUE(vacuum->FullAbsorping());
    EXPECT_TRUE(first->absorped);
    EXPECT_TRUE(holder->IsAbsorping());

    Touch(vacuum, second);
    // Touching the held character again covers the duplicate case: it must not be listed twice, so
    // the list still has one entry after three touches.
    Touch(vacuum, first);
    EXPECT_EQ(vacuum->absorpedRoles.size(), 1u) << "a full weapon ignores every further touch";
    EXPECT_FALSE(second->beHit);
    EXPECT_FALSE(Listed(vacuum, second));
}

// The holder reports two hits per victim, one when the hold begins and one when it ends. Both go
// through the same action, and the flags on the info tell them apart.
TEST_F(SuctionTest, TheHoldEarnsEnergyAndTheThrowNone) {
    Role* victim = Victim(0);
    ASSERT_NE(victim, nullptr);
    // Listens before the touch, because the hold itself is the first recorded hit.
    Landed landed(holder);

    Touch(vacuum, victim);
    ASSERT_EQ(landed.hits.size(), 1u);
    const AttackInfo& hold = landed.hits[0];
    EXPECT_TRUE(hold.absorped);
    EXPECT_TRUE(hold.absorpedAtk) << "a fighter's hold lets its victim keep attacking";
    EXPECT_FLOAT_EQ(hold.absorpedAngle, 0);
    // The hold does no damage and has no push; the force is carried by the throw alone.
    EXPECT_EQ(hold.damage, 0);
    EXPECT_FLOAT_EQ(hold.hitForce, 0);
    EXPECT_FLOAT_EQ(hold.hitYOffset, 0);
    EXPECT_FLOAT_EQ(hold.hitTime, Upgrade(EWeaponProperty::hitTime));
    EXPECT_EQ(hold.hitObjType, HitObjType::Weapon);
    EXPECT_FALSE(hold.notAddEnergy);
    // Sampled between the two hits, so the later comparison shows that the throw added nothing to
    // what the hold earned.
    const float energyAfterHold = holder->curEnergy;
    EXPECT_GT(energyAfterHold, 0);

    // The hold lasts exactly its own hit time; the extra 0.1 s carries the steps safely past the
    // end, so the throw has been recorded.
    StepSeconds(hold.hitTime + 0.1f);
    ASSERT_EQ(landed.hits.size(), 2u) << "the hold ran out and the character was thrown";
    const AttackInfo& toss = landed.hits[1];
    EXPECT_FALSE(toss.absorped);
    EXPECT_TRUE(toss.notAddEnergy);
    // The throw's force is the upgraded value times the holder's multiplier, while its duration,
    // decrease and height offset come straight from the table row.
    EXPECT_FLOAT_EQ(toss.hitForce, Upgrade(EWeaponProperty::hitForce) * holder->rWeapon->HitForceMulti());
    EXPECT_FLOAT_EQ(toss.hitTime, row->sorpFinalHitTime);
    EXPECT_FLOAT_EQ(toss.hitForceDecrease, row->hitImpulse);
    EXPECT_FLOAT_EQ(toss.hitYOffset, row->hitYOffset);
    EXPECT_FLOAT_EQ(holder->curEnergy, energyAfterHold);
    EXPECT_TRUE(victim->beHit) << "reeling from the throw";
    EXPECT_FALSE(victim->absorped);
}

TEST_F(SuctionTest, TheHeldCharacterHangsPinnedAtTheMuzzleUntilItIsLetGo) {
    Role* victim = Victim(0);
    ASSERT_NE(victim, nullptr);
    engine::Rigidbody* rootBody = victim->rCurPosRoot->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rootBody, nullptr);
    // Read before the touch, since the hold halves it. A root of mass 4 would weigh 2 while held
    // and must weigh 4 again afterwards.
    const float mass = rootBody->mass();
    Releases releases(holder);

    Touch(vacuum, victim);
    engine::FixedJoint* pin = Pin(victim);
    ASSERT_NE(pin, nullptr);
    // The joint ties the victim's root to the muzzle's own body, which is what makes the character
    // follow the weapon.
    EXPECT_EQ(pin->connectedBody(), vacuum->bulletInitPos->gameObject()->GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(rootBody->useGravity());
    EXPECT_FLOAT_EQ(rootBody->mass(), mass * 0.5f);
    EXPECT_TRUE(victim->apr->onlyRequireRotation);
    ExpectNear(vacuum->targetScale, vacuum->handScale * row->sorpScaleMulti, "the vacuum swells");
    ASSERT_FALSE(row->continueAudioClip.empty());
    // Keeps the id of the loop while it plays, so the entry can still be looked up by it after the
    // hold has ended.
    const uint32_t loopId = vacuum->sorptionAudio;
    ASSERT_NE(Framework::AudioMgr::_audioDic[loopId], nullptr) << "the suction loop plays";
    EXPECT_TRUE(Framework::AudioMgr::_audioDic[loopId]->loop);
    EXPECT_EQ(Framework::AudioMgr::_audioDic[loopId]->transform()->parent(), vacuum->transform());
    StepSeconds(0.3f);
    EXPECT_LT(glm::distance(victim->rCurPosRoot->position(), vacuum->bulletInitPos->position()), 0.5f)
        << "it hangs at the muzzle";

    // With the 0.3 s already stepped, this goes 0.3 s past the end of the hold, so everything
    // below describes the state after the release.
    StepSeconds(Upgrade(EWeaponProperty::hitTime));
    EXPECT_EQ(Pin(victim), nullptr);
    EXPECT_TRUE(rootBody->useGravity());
    EXPECT_FLOAT_EQ(rootBody->mass(), mass);
    EXPECT_FALSE(victim->apr->onlyRequireRotation);
    ExpectNear(vacuum->targetScale, vacuum->handScale);
    EXPECT_FALSE(vacuum->Absorping());
    EXPECT_EQ(vacuum->CurSorpCount(), 0);
    EXPECT_EQ(releases.count, 1);
    EXPECT_EQ(Framework::AudioMgr::_audioDic.count(loopId), 0u) << "and stops with the hold";
}

// Each case starts a new hold with the same holder and vacuum, so anything one release leaves
// behind would show up in the next case.
TEST_F(SuctionTest, EveryWayOfLettingGoThrowsTheHeldCharacter) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    // Read once and copied into the time-out case; the other cases capture the fixture and reach
    // the holder and vacuum when they are called.
    const float holdTime = Upgrade(EWeaponProperty::hitTime);
    const Case cases[] = {
        {"finger lift", [this] { holder->rInput->UpHandAction.Invoke(); }},
        {"quit attack", [this] { vacuum->OnQuitAtk(); }},
        {"stun", [this] { holder->StartHalo(); }},
        {"time-out", [holdTime] { StepSeconds(holdTime + 0.1f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the stun left by an earlier case, so that the time-out case, which follows it,
        // starts with a holder able to take a victim.
        holder->EndHalo({});
        Role* victim = Victim(0);
        ASSERT_NE(victim, nullptr);
        // Made anew for each case, so its count starts at 0 and exactly one release is expected
        // every time.
        Releases releases(holder);
        Touch(vacuum, victim);
        ASSERT_TRUE(victim->absorped);

        c.end();
        EXPECT_FALSE(victim->absorped);
        EXPECT_FALSE(vacuum->Absorping());
        EXPECT_EQ(releases.count, 1);
        EXPECT_FALSE(holder->rInput->UpHandAction.HasListeners()) << "the finger lift no longer listens";
        // Takes the thrown character away at once, because the next case spawns its victim at the
        // same spot.
        engine::Runtime::Get().DestroyNow(victim->gameObject());
    }
}

// A listener left over from a hold that timed out would answer a later finger lift as well. Two
// holds run out and a third is ended by the finger, which must add up to 1 + 1 + 1 = 3 releases.
TEST_F(SuctionTest, HoldsThatRunOutLeaveNoFingerLiftListenersBehind) {
    Releases releases(holder);
    for (int hold = 0; hold < 2; ++hold) {
        Role* victim = Victim(0);
        Touch(vacuum, victim);
        ASSERT_TRUE(victim->absorped);
        StepSeconds(Upgrade(EWeaponProperty::hitTime) + 0.1f);
        EXPECT_FALSE(holder->rInput->UpHandAction.HasListeners());
        engine::Runtime::Get().DestroyNow(victim->gameObject());
    }
    Role* last = Victim(0);
    Touch(vacuum, last);
    ASSERT_TRUE(last->absorped);
    holder->rInput->UpHandAction.Invoke();
    EXPECT_FALSE(last->absorped);
    EXPECT_EQ(releases.count, 3);
    EXPECT_FALSE(holder->rInput->UpHandAction.HasListeners());
}

// The weapon must find out whether it can pin a character before it lists or hits it. Otherwise a
// failed pin would leave the weapon full with nobody at the muzzle.
TEST_F(SuctionTest, ACharacterThatCannotBePinnedIsNeitherListedNorHit) {
    struct Case {
        const char* name;
        std::function<void(Role*)> spoil;
    };
    const Case cases[] = {
        {"no ragdoll", [](Role* victim) { victim->apr = {}; }},
        {"no muzzle body",
         [this](Role*) {
             // This spoils the shared vacuum and not just the victim, and nothing restores it, so
             // the case has to stay last.
             engine::Runtime::Get().DestroyComponentNow(
                 vacuum->bulletInitPos->gameObject()->GetComponent<engine::Rigidbody>());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role* victim = Victim(0);
        ASSERT_NE(victim, nullptr);
        c.spoil(victim);
        // Repeated touches show that a refused character leaves nothing behind that builds up,
        // neither list entries nor finger-lift listeners.
        for (int touch = 0; touch < 3; ++touch) {
            Touch(vacuum, victim);
        }
        EXPECT_TRUE(vacuum->absorpedRoles.empty());
        EXPECT_FALSE(vacuum->FullAbsorping());
        EXPECT_FALSE(victim->beHit);
        EXPECT_FALSE(victim->absorped);
        EXPECT_FALSE(holder->rInput->UpHandAction.HasListeners());
    }
}

TEST_F(SuctionTest, ASuperSkillHoldsUpToItsCountAndItsEndThrowsThemAll) {
    // The flag is set by hand because the test calls the weapon's skill methods directly instead
    // of playing the skill.
    holder->rWeapon->IsInBigMove = true;
    vacuum->StartBigMoveSorption(3, 2.5f);
    EXPECT_EQ(vacuum->MaxSorpCount(), 3);
    ExpectNear(vacuum->targetScale, vacuum->handScale * 2.5f);
    std::vector<Role*> victims;
    // Four victims meet a limit of three: the touches at -6, -2 and 2 fill the weapon and the one
    // at 6 is ignored.
    for (float x : {-6.0f, -2.0f, 2.0f, 6.0f}) {
        victims.push_back(Victim(x));
        Touch(vacuum, victims.back());
    }
    EXPECT_EQ(vacuum->CurSorpCount(), 3);
    EXPECT_TRUE(vacuum->FullAbsorping());
    EXPECT_FALSE(Listed(vacuum, victims[3])) << "the fourth comes after the weapon is full";
    ExpectNear(vacuum->targetScale, vacuum->handScale * 2.5f, "the skill's size, not the hold's");
    Releases releases(holder);

    vacuum->EndBigMoveSorption();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(victims[static_cast<size_t>(i)]->absorped) << i;
        EXPECT_TRUE(victims[static_cast<size_t>(i)]->beHit) << i << " is thrown";
    }
    EXPECT_EQ(releases.count, 1) << "all at once";
    EXPECT_EQ(vacuum->MaxSorpCount(), 1);
    ExpectNear(vacuum->targetScale, vacuum->handScale);
    // The release clears the held state at once, but the pins are checked only after a step has
    // run.
    Step();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Pin(victims[static_cast<size_t>(i)]), nullptr) << i;
    }
}

TEST_F(SuctionTest, AFingerLiftThrowsEveryHeldCharacterAtOnceAndSkipsTheDestroyed) {
    // A limit of three lets one lift act on several characters; the scale of 1 is of no interest
    // here.
    holder->rWeapon->IsInBigMove = true;
    vacuum->StartBigMoveSorption(3, 1);
    Role* gone = Victim(-4);
    Role* first = Victim(0);
    Role* second = Victim(4);
    for (Role* victim : {gone, first, second}) {
        Touch(vacuum, victim);
    }
    ASSERT_EQ(vacuum->CurSorpCount(), 3);
    // Destroyed while still listed, so the release meets an entry whose character is gone.
    engine::Runtime::Get().DestroyNow(gone->gameObject());
    // Starts listening after the three holds, so only throws are recorded: three held less one
    // destroyed leaves two, in the order they were touched.
    Landed landed(holder);

    holder->rInput->UpHandAction.Invoke();
    ASSERT_EQ(landed.hits.size(), 2u) << "one throw for each character still there";
    EXPECT_EQ(landed.hits[0].victim.get(), first);
    EXPECT_EQ(landed.hits[1].victim.get(), second);
    EXPECT_FALSE(vacuum->Absorping());
    EXPECT_EQ(vacuum->CurSorpCount(), 0);
}

// Here the release has nobody to throw, yet it must still empty the weapon. If it ended only
// through a throw, the vacuum would stay full and ignore every later touch.
TEST_F(SuctionTest, AHoldOfOnlyDestroyedCharactersStillEnds) {
    Role* victim = Victim(0);
    Touch(vacuum, victim);
    ASSERT_TRUE(vacuum->FullAbsorping());
    engine::Runtime::Get().DestroyNow(victim->gameObject());

    holder->rInput->UpHandAction.Invoke();
    EXPECT_FALSE(vacuum->Absorping());
    EXPECT_FALSE(vacuum->FullAbsorping()) << "free to take the next one";
    Role* next = Victim(0);
    Touch(vacuum, next);
    EXPECT_TRUE(next->absorped);
}

TEST_F(SuctionTest, WhileTheUsersCharacterIsHeldTheViewIsTheHolders) {
    Role* user = Victim(0);
    ASSERT_NE(user, nullptr);
    // The spawn helper marks each fighter as held by a player slot; this undoes the mark before a
    // real player takes the role.
    user->controlledByPlayer = false;
    main->selfBattlePlayer = std::make_unique<Player>(0, true);
    main->selfBattlePlayer->SetRole(user);
    engine::Camera* userView = user->rCamera->mCamera.get();
    engine::Camera* holderView = holder->rCamera->mCamera.get();
    ASSERT_TRUE(userView && holderView);
    ASSERT_TRUE(userView->enabled());
    ASSERT_FALSE(holderView->enabled());
    // Taken before the touch, as the holder's rig is expected to take over this position when the
    // view changes.
    const glm::vec3 userRig = user->mainCamera->transform()->position();

    Touch(vacuum, user);
    ASSERT_TRUE(user->absorped);
    EXPECT_FALSE(userView->enabled());
    EXPECT_TRUE(holderView->enabled());
    ExpectNear(holder->mainCamera->transform()->position(), userRig, "the holder's view starts at the user's");

    // Lets the holder's view run for a while, then reads its position just before the release,
    // since that is where the user's view must resume.
    StepSeconds(0.5f);
    const glm::vec3 holderRig = holder->mainCamera->transform()->position();
    holder->rInput->UpHandAction.Invoke();
    EXPECT_TRUE(userView->enabled());
    EXPECT_FALSE(holderView->enabled());
    ExpectNear(user->mainCamera->transform()->position(), holderRig, "and hands back where it was");
}

// A fighter caught by another fighter's vacuum keeps attacking while it hangs there; one caught in a
// wolf's mouth stops.
TEST_F(SuctionFixture, AHeldFighterKeepsAttackingOnlyInAFightersHold) {
    struct Case {
        const char* holderTemplate;
        RoleType type;
        const char* weapon;
        bool keepsAttacking;
        // The expected angle reported with the hold: 0 for the vacuum and 90 for the wolf's mouth.
        float angle;
    };
    for (const Case& c : {Case{"VuroVir", RoleType::MainPlayer, "Vacuum", true, 0},
                          Case{"Wolf", RoleType::WildAnimal, "WolfMouse", false, 90}}) {
        SCOPED_TRACE(c.weapon);
        Role* holder = SpawnCharacter(c.holderTemplate, c.type, {0, 0, 0});
        Weapon* sucker = Arm(holder, c.weapon);
        Role* victim = SpawnFighter({0, 0, 5});
        ASSERT_TRUE(holder && sucker && victim);
        ASSERT_TRUE(Arm(victim, "Bat"));
        // The victim must already be in the middle of an attack when it is caught; only then does
        // the attack state after the touch show whether the hold stopped it.
        victim->rWeapon->SetCanAtk(true, true);
        ASSERT_TRUE(victim->rWeapon->StartAtk());
        Landed landed(holder);

        Touch(sucker, victim);
        ASSERT_EQ(landed.hits.size(), 1u);
        EXPECT_TRUE(landed.hits[0].absorped);
        EXPECT_EQ(landed.hits[0].absorpedAtk, c.keepsAttacking);
        EXPECT_FLOAT_EQ(landed.hits[0].absorpedAngle, c.angle);
        EXPECT_NE(Pin(victim), nullptr);
        EXPECT_EQ(victim->rWeapon->IsInAtk(), c.keepsAttacking);
        // The hit recorder outlives the holder here; its reference then reads as null and its
        // destructor skips the removal.
        engine::Runtime::Get().DestroyNow(holder->gameObject());
        engine::Runtime::Get().DestroyNow(victim->gameObject());
    }
}

// However the weapon leaves its holder's hand mid-hold, the held character is let go: unpinned, its
// weight, gravity and legs back, and once it has reeled from the throw it walks again.
TEST_F(SuctionFixture, AWeaponThatLeavesTheHandMidHoldLetsGo) {
    struct Case {
        const char* name;
        std::function<void(Role* holder, Weapon* vacuum)> leave;
    };
    const Case cases[] = {
        {"dropped by its holder", [](Role* holder, Weapon*) { holder->rWeapon->DropWeapon(true); }},
        {"destroyed", [](Role*, Weapon* vacuum) { engine::Destroy(vacuum->gameObject()); }},
        {"turned back to its ground form",
         [](Role*, Weapon* vacuum) { vacuum->OnDroped(WeaponDropedData{}); }},
        {"gone with its holder", [](Role* holder, Weapon*) { engine::Destroy(holder->gameObject()); }},
    };
    const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData("Vacuum");
    ASSERT_NE(row, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by reference because one case destroys the holder; the clean-up below can then see
        // whether it is still there and not destroy it twice.
        const engine::Ref<Role> holder = SpawnFighter({0, 0, 0});
        Weapon* vacuum = Arm(holder.get(), "Vacuum");
        Role* victim = SpawnFighter({0, 0, 6});
        ASSERT_TRUE(vacuum && victim);
        engine::Rigidbody* rootBody = victim->rCurPosRoot->gameObject()->GetComponent<engine::Rigidbody>();
        const float mass = rootBody->mass();
        Touch(vacuum, victim);
        ASSERT_TRUE(victim->absorped);

        c.leave(holder.get(), vacuum);
        // One step lets each way of leaving take effect before the victim is examined.
        Step();
        EXPECT_FALSE(victim->absorped);
        EXPECT_EQ(Pin(victim), nullptr);
        EXPECT_TRUE(rootBody->useGravity());
        EXPECT_FLOAT_EQ(rootBody->mass(), mass);
        EXPECT_FALSE(victim->apr->onlyRequireRotation);
        // The throw keeps the victim reeling for the row's final hit time; just past it, the
        // character must be able to move again.
        StepSeconds(row->sorpFinalHitTime + 0.1f);
        EXPECT_FALSE(victim->beHit);
        EXPECT_TRUE(victim->apr->canMove);
        engine::Runtime::Get().DestroyNow(victim->gameObject());
        if (Role* left = holder.get()) {
            engine::Runtime::Get().DestroyNow(left->gameObject());
        }
    }
}

// Every suction weapon can pin what it takes: its hand template has a muzzle with a body.
TEST_F(SuctionFixture, EverySuctionWeaponHasAMuzzleToPinTo) {
    // Counts the rows really tested, so a table without suction weapons cannot pass through an
    // empty loop.
    int suctionRows = 0;
    for (const StaticData::SDWeapon& row : StaticData::SDWeapon::dataList) {
        if (!row.sorption) {
            continue;
        }
        SCOPED_TRACE(row.id);
        ++suctionRows;
        // The wolf's mouth goes to a wolf set up as a wild animal; any other suction weapon goes
        // to a fighter.
        Role* holder = row.id == "WolfMouse" ? SpawnCharacter("Wolf", RoleType::WildAnimal, {0, 0, 0})
                                             : SpawnFighter({0, 0, 0});
        Weapon* weapon = Arm(holder, row.id);
        ASSERT_NE(weapon, nullptr);
        ASSERT_TRUE(weapon->bulletInitPos);
        EXPECT_NE(weapon->bulletInitPos->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
        // Asks the weapon itself, with an intact fighter as the candidate, so a refusal points to
        // the weapon's template.
        EXPECT_TRUE(weapon->CanPinRole(SpawnFighter({0, 0, 6})));
    }
    EXPECT_GE(suctionRows, 2) << "the vacuum and the wolf's mouth";
}

} // namespace
