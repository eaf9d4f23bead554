/*
 * Follows a diamond through pick-up, refusal, dropping, gliding and its return to the pool. Some
 * tests move a fighter onto it and step frames, so the touch comes through its collider relay;
 * others call TryPickedUp, OnPickedUpSuccess or OnDroped directly to reach one rule without
 * physics. The outcome is read from the slot's diamondCount, the diamond's own flags and the roles
 * it remembers. Unlike a map item, an eaten diamond is deactivated and pooled, so its pointer
 * stays readable afterwards.
 */
#include "tests/fighters/items/ItemFixture.h"

#include "fighters/items/ItemCollisionHolder.h"
#include "fighters/weapons/WeaponDropedData.h"

namespace Zor {
namespace {

using PickUpTest = ItemTest;

// Counts the items a fighter reports eaten.
struct EatenItems {
    // The callback keeps this object's address, so the counter must stay in place, neither copied
    // nor destroyed, for as long as the role may report an item.
    explicit EatenItems(Role* role) {
        role->EatItemAction.Add([this](BaseItem* item) { items.push_back(item); });
    }
    std::vector<BaseItem*> items;
};

TEST_F(PickUpTest, AFighterStandingOnADiamondCreditsItsSlotAndTheDiamondGoesBackToThePool) {
    Player* slot = MakeSlot(1);
    Diamond* diamond = SpawnDiamond({3, 0, 0});
    ASSERT_NE(diamond, nullptr);
    Role* picker = MakePicker({0, 1, 0}, slot);
    EatenItems eaten(picker);
    // Taken after the spawn, when the diamond is already out of the pool, so its return must raise
    // the count by exactly one.
    const int idleBefore = PoolMgrCollection::diamondPoolMgr.idleCount();
    Frames(3);
    EXPECT_EQ(slot->diamondCount, 0) << "three units away it is out of reach";
    picker->rCurPosRoot->SetPosition({3, 1, 0});
    Frames(3);
    EXPECT_EQ(slot->diamondCount, 1);
    EXPECT_TRUE(diamond->Eaten);
    EXPECT_FALSE(diamond->gameObject()->activeSelf());
    EXPECT_EQ(eaten.items, std::vector<BaseItem*>{diamond});
    EXPECT_EQ(PoolMgrCollection::diamondPoolMgr.idleCount(), idleBefore + 1);
}

TEST_F(PickUpTest, TwoFightersReachingADiamondInOneStepGetItOnceBetweenThem) {
    Player* first = MakeSlot(1);
    Player* second = MakeSlot(2);
    Diamond* diamond = SpawnDiamond({0, 0, 0});
    ASSERT_NE(diamond, nullptr);
    Role* a = MakePicker({10, 1, 0}, first);
    Role* b = MakePicker({-10, 1, 0}, second);
    Frames(2);
    a->rCurPosRoot->SetPosition({0.3f, 1, 0});
    b->rCurPosRoot->SetPosition({-0.3f, 1, 0});
    Frames(4);
    // Which fighter is served first is left open, so the test checks the sum of both slots rather
    // than a fixed winner.
    EXPECT_EQ(first->diamondCount + second->diamondCount, 1);
    EXPECT_TRUE(diamond->pickedRole == a || diamond->pickedRole == b);
}

// Each case breaks one condition only, so a refusal can have no other cause.
struct Toucher {
    const char* name;
    bool slot;
    bool dead;
    bool absorped;
};

TEST_F(PickUpTest, OnlyALivingFreeFighterOfAPlayerSlotTakesAnItemByTouch) {
    const Toucher cases[] = {
        {"no slot (a rooster or a free wolf)", false, false, false},
        {"dead", true, true, false},
        {"sucked in", true, false, true},
    };
    int idx = 1;
    for (const Toucher& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases sit at z 20, 40 and 60, which keeps a fighter left over from one case away from
        // the next case's diamond.
        Diamond* diamond = SpawnDiamond({0, 0, 20.0f * idx});
        ASSERT_NE(diamond, nullptr);
        Player* slot = c.slot ? MakeSlot(idx) : nullptr;
        Role* toucher = MakePicker({0, 1, 20.0f * idx}, slot);
        // Both flags are set before the first frame runs, so no physics step sees this fighter as
        // able to take the item.
        toucher->IsDead = c.dead;
        toucher->absorped = c.absorped;
        ++idx;
        Frames(4);
        EXPECT_FALSE(diamond->Eaten);
        EXPECT_TRUE(diamond->gameObject()->activeSelf());
        EXPECT_FALSE(diamond->pickedRole);
        // The case without a slot has no count to read.
        if (slot) {
            EXPECT_EQ(slot->diamondCount, 0);
        }
    }
}

TEST_F(PickUpTest, ADiamondTakenByAFighterWithoutASlotCreditsNobody) {
    Player* other = MakeSlot(1);
    // A second fighter with a slot stands by, so a credit given to the wrong player would show up
    // in its count.
    MakePicker({30, 1, 0}, other);
    Role* stray = MakePicker({0, 1, 0}, nullptr);
    EatenItems eaten(stray);
    Diamond* diamond = SpawnDiamond({10, 0, 0});
    ASSERT_NE(diamond, nullptr);
    // Called directly because a touch by a fighter without a slot is refused before it gets this
    // far. The null second argument is the missing slot.
    diamond->OnPickedUpSuccess(stray, nullptr);
    EXPECT_TRUE(diamond->Eaten);
    EXPECT_FALSE(diamond->gameObject()->activeSelf());
    EXPECT_EQ(eaten.items.size(), 1u);
    EXPECT_EQ(other->diamondCount, 0);
}

TEST_F(PickUpTest, NobodyTakesAnItemDuringItsNoPickIntervalAndAnyoneMayAfterIt) {
    Player* slot = MakeSlot(1);
    Role* picker = MakePicker({0, 1, 40}, slot);
    Diamond* diamond = SpawnDiamond({0, 0, 0});
    ASSERT_NE(diamond, nullptr);
    diamond->SetCantPickUp(1.5f);
    Frames(2);
    picker->rCurPosRoot->SetPosition({0, 1, 0});
    Frames(3);
    // Asks again directly, so the interval is shown to refuse an explicit attempt as well as the
    // touch.
    diamond->TryPickedUp(picker);
    Run(1.3f);
    EXPECT_EQ(slot->diamondCount, 0) << "1.4 s into a 1.5 s interval";
    EXPECT_TRUE(diamond->isInCantPickedTime);
    // Moves from about 1.4 s to 1.6 s, past the 1.5 s end of the interval.
    Run(0.2f);
    EXPECT_FALSE(diamond->isInCantPickedTime);
    // The fighter has been standing on the diamond since before the interval ended, so the test
    // asks outright instead of counting on a fresh trigger event.
    diamond->TryPickedUp(picker);
    EXPECT_EQ(slot->diamondCount, 1);
}

struct RepickCase {
    bool lastRoleCantPick;
    bool lastHolderTakes;
};

TEST_F(PickUpTest, TheLastHolderMayNotTakeBackAnItemThatForbidsIt) {
    // The two cases differ only in lastRoleCantPick: the last holder is refused when it is set and
    // served when it is clear.
    const RepickCase cases[] = {{true, false}, {false, true}};
    int idx = 1;
    for (const RepickCase& c : cases) {
        SCOPED_TRACE(c.lastRoleCantPick);
        // The index runs on across the cases, giving slots 1 and 2, then 3 and 4, so each count
        // starts fresh.
        Player* lastSlot = MakeSlot(idx++);
        Player* otherSlot = MakeSlot(idx++);
        Role* last = MakePicker({0, 1, 30}, lastSlot);
        Role* other = MakePicker({0, 1, -30}, otherSlot);
        Diamond* diamond = SpawnDiamond({0, 0, 0});
        ASSERT_NE(diamond, nullptr);
        // The history is written by hand instead of through a drop, which would also start a
        // no-pick interval and refuse everybody.
        diamond->lastPickedRole = last;
        diamond->lastRoleCantPick = c.lastRoleCantPick;
        diamond->TryPickedUp(last);
        EXPECT_EQ(lastSlot->diamondCount, c.lastHolderTakes ? 1 : 0);
        // When the last holder may take the diamond it is already eaten by now, so the other
        // fighter is tried only in the forbidden case.
        if (!c.lastHolderTakes) {
            diamond->TryPickedUp(other);
            EXPECT_EQ(otherSlot->diamondCount, 1) << "anyone else may";
        }
    }
}

TEST_F(PickUpTest, ADroppedItemLiesAboveItsLastHolderInItsNoPickInterval) {
    Role* holder = MakePicker({5, 4, -2}, MakeSlot(1));
    Diamond* held = SpawnDiamond({0, 0, 0});
    Diamond* unheld = SpawnDiamond({7, 0, 7});
    ASSERT_TRUE(held && unheld);
    held->initRootPosY = 0.5f;
    // Set by hand in place of a real pick-up, which would have sent the diamond back to the pool.
    held->pickedRole = holder;
    held->OnDroped(WeaponDropedData{});
    // The drop clears the current holder and remembers it as the last one, which is what a rule on
    // taking back later compares against.
    EXPECT_FALSE(held->pickedRole);
    EXPECT_EQ(held->lastPickedRole, holder);
    const glm::vec3 above = held->transform()->position();
    EXPECT_NEAR(above.x, 5, 1e-4f);
    // Only x and z come from the holder. The height is the item's rest height plus the drop
    // offset, so the holder's own y of 4 plays no part.
    EXPECT_NEAR(above.y, 0.5f + held->dropInitYOffset, 1e-4f);
    EXPECT_NEAR(above.z, -2, 1e-4f);
    unheld->OnDroped(WeaponDropedData{});
    const glm::vec3 centre = unheld->transform()->position();
    // Spawned at (7, 0, 7), so ending over the origin proves it was moved. The length of the
    // difference checks all three axes at once.
    EXPECT_NEAR(glm::length(centre - glm::vec3(0, unheld->dropInitYOffset, 0)), 0, 1e-4f)
        << "without a last holder it goes to the middle";
    // The arena battle's rule row keeps it out of reach for 1.5 s.
    Run(1.4f);
    EXPECT_TRUE(held->isInCantPickedTime);
    // Brings the time since the drop to about 1.6 s, just past the interval.
    Run(0.2f);
    EXPECT_FALSE(held->isInCantPickedTime);
}

TEST_F(PickUpTest, ARebirthGlideEndsOnItsPointAndAGatherReplacesIt) {
    Diamond* diamond = SpawnDiamond({0, 0, 0});
    ASSERT_NE(diamond, nullptr);
    // Glides from the first point to the second in one second. The goal's y of 9 is ignored: the
    // diamond comes down to initRootPosY.
    diamond->OnRebirth({0, 2, 0}, {4, 9, 3}, 1.0f);
    EXPECT_TRUE(diamond->inMoveTime);
    Run(0.9f);
    EXPECT_TRUE(diamond->inMoveTime) << "the glide lasts its rebirth time";
    Run(0.2f);
    EXPECT_FALSE(diamond->inMoveTime);
    const glm::vec3 landed = diamond->transform()->position();
    EXPECT_LT(glm::length(landed - glm::vec3(4, diamond->initRootPosY, 3)), 0.05f)
        << "at its point, at rest height";
    Run(0.5f);
    // Exact equality, because once the glide has ended nothing may go on nudging the position.
    EXPECT_EQ(diamond->transform()->position(), landed) << "and it stays there";

    diamond->OnRebirth({0, 2, 0}, {4, 0, 3}, 1.0f);
    diamond->SetCantPickUp(5);
    // Stops a fifth of the way into the second glide, so the gather has to interrupt a running
    // one.
    Run(0.2f);
    diamond->ToTargetPos({-6, 3, 0}, 0.05f);
    // The gather must cancel the glide's countdown; left running, it would end the new movement
    // when the second was up.
    EXPECT_EQ(diamond->inRebirthCountDownIdx, 0);
    EXPECT_FALSE(diamond->isInCantPickedTime) << "a gather ends the no-pick interval too";
    EXPECT_TRUE(diamond->inMoveTime);
    // Runs well past the end of the abandoned glide, so inMoveTime would be false by now if that
    // countdown had survived.
    Run(3);
    EXPECT_TRUE(diamond->inMoveTime) << "a gather has no end time";
    // As with the glide, the target's y of 3 is dropped in favour of the rest height.
    EXPECT_LT(glm::length(diamond->transform()->position() - glm::vec3(-6, diamond->initRootPosY, 0)), 0.05f);
}

TEST_F(PickUpTest, ARelayPassesItsCollidersEventsOnlyWhileEnabled) {
    Player* slot = MakeSlot(1);
    Diamond* diamond = SpawnDiamond({0, 0, 0});
    ASSERT_NE(diamond, nullptr);
    ASSERT_EQ(diamond->collisionHolders.size(), 1u);
    ItemCollisionHolder* relay = diamond->collisionHolders[0].get();
    ASSERT_NE(relay->col(), nullptr);
    int entered = 0;
    diamond->triggerEnterAction.Add([&entered](engine::Collider*) { ++entered; });
    // Switched off before the fighter appears, so even the first overlap goes unreported.
    relay->SetTriggerEnable(false);
    Role* picker = MakePicker({0, 1, 0}, slot);
    Frames(4);
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(slot->diamondCount, 0);
    relay->SetTriggerEnable(true);
    // Moves the fighter away first, because coming back is what produces a new enter event;
    // standing still inside the trigger would not.
    picker->rCurPosRoot->SetPosition({0, 1, 20});
    Frames(3);
    picker->rCurPosRoot->SetPosition({0, 1, 0});
    Frames(3);
    // One approach may raise more than one enter event, so only a minimum is asked for. The count
    // of 1 below shows the diamond is still credited once.
    EXPECT_GE(entered, 1);
    EXPECT_EQ(slot->diamondCount, 1);
}

TEST_F(PickUpTest, AnEatenDiamondHandedOutAgainIsFreeAndTakenByTouchLikeANewOne) {
    Player* slot = MakeSlot(1);
    Role* picker = MakePicker({0, 1, 0}, slot);
    Diamond* diamond = SpawnDiamond({0, 0, 0});
    ASSERT_NE(diamond, nullptr);
    Frames(4);
    ASSERT_EQ(slot->diamondCount, 1);
    diamonds.clear();
    // Takes the fighter out of reach, or the reused diamond would be eaten as soon as it was
    // handed out.
    picker->rCurPosRoot->SetPosition({0, 1, 30});
    Diamond* again = SpawnDiamond({0, 0, 0});
    // The checks below mean something only for a recycled object, since a new one would start with
    // these flags clear anyway.
    ASSERT_EQ(again, diamond) << "the pool hands out the one it took back";
    EXPECT_FALSE(again->Eaten);
    EXPECT_FALSE(again->pickedRole);
    EXPECT_FALSE(again->_isFly);
    Frames(2);
    picker->rCurPosRoot->SetPosition({0, 1, 0});
    Frames(4);
    // One from the first touch and one from the second, both by the same diamond object.
    EXPECT_EQ(slot->diamondCount, 2);
}

} // namespace
} // namespace Zor
