/*
 * Drives furniture spots on the home island through their life: the wait before a spot opens, the
 * outline of an empty one, the item of a filled one, a purchase dropping in, a reset, an unknown
 * item and the spot's own destruction. A test lands the character with StartLandedHome, stores an
 * item where it needs one, lays spots with MakeSpot and then runs frames past the set-up delay.
 * From there it moves the character with WalkTo or calls RefreshItem and Reset directly, with no
 * pop-up involved. The checks read the spot itself and the state spots share:
 * HomeTrigger::curTrigger, the manager's triggerList, the home archive and the homeItemCanMove
 * setting.
 */
#include "HomeTriggerFixture.h"

#include "game/home/QuadGroup.h"

#include "data/archives/HomeArchives.h"
#include "data/static/SDHome.h"
#include "fighters/ragdoll/APRController.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/config/GameConfigDatabase.h"
#include "screens/notices/UICircleTipsHandler.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Zor {
namespace {

// Static probes that turn a spot's state into yes or no, so the tests can ask the same question
// before and after a step.
class HomeTriggerTest : public HomeTriggerFixture {
protected:
    // A spot without an outline counts as unlit, so this may be asked before set-up and after a
    // purchase.
    static bool Lit(const HomeTrigger* spot) {
        const QuadGroup* quad = spot->quadGroup();
        return quad && quad->_bottom && quad->_bottom->activeSelf();
    }
    // Empty when the spot has no item, which callers must tell apart from an item whose bodies all
    // pass a check.
    static std::vector<engine::Rigidbody*> Bodies(const HomeTrigger* spot) {
        std::vector<engine::Rigidbody*> bodies;
        if (engine::GameObject* item = spot->item()) {
            item->GetComponentsInChildren(bodies);
        }
        return bodies;
    }
    // Every body of the item under gravity and free, or every one without gravity and frozen.
    static bool Movable(const HomeTrigger* spot, bool movable) {
        const std::vector<engine::Rigidbody*> bodies = Bodies(spot);
        // all_of is true for an empty range, so without the emptiness check a spot with no item
        // would pass as both movable and frozen.
        return !bodies.empty() && std::all_of(bodies.begin(), bodies.end(), [movable](engine::Rigidbody* body) {
            return body->useGravity() == movable &&
                   body->constraints() == (movable ? engine::RigidbodyConstraints::None
                                                   : engine::RigidbodyConstraints::FreezeAll);
        });
    }
    static bool Listed(const HomeTrigger* spot) {
        const std::list<engine::Ref<HomeTrigger>>& list = HomeMgr::instance->triggerList;
        // Exactly one entry is wanted: a spot listed twice reads as false, just as a missing one
        // does, which is how the purchase test notices a double entry.
        return std::count(list.begin(), list.end(), spot) == 1;
    }
    // The spot must still have the box collider MakeZone gave it, as the result is used without a
    // null check.
    static bool ZoneOpen(const HomeTrigger* spot) {
        return spot->gameObject()->GetComponent<engine::BoxCollider>()->enabled();
    }
};

TEST_F(HomeTriggerTest, EveryFurnitureRowHasItsTemplateWithABody) {
    StartLandedHome();
    ASSERT_EQ(StaticData::SDHome::dataList.size(), 15u) << "one item per furniture spot";
    const glm::vec3 at(-6, 0, -4);
    // One spot serves as the parent for all the rows; GenerateItem is given the row's id, so the
    // spot's own place and default item don't matter here, nor does its set-up delay.
    HomeTrigger* spot = MakeSpot(EHomePlace::LivingRoomZhuozi, "Table", at);
    for (const StaticData::SDHome& row : StaticData::SDHome::dataList) {
        engine::GameObject* item = spot->GenerateItem(row.id);
        ASSERT_NE(item, nullptr) << row.id;
        EXPECT_EQ(item->transform()->parent(), spot->transform()) << row.id;
        EXPECT_EQ(item->transform()->localPosition(), glm::vec3(0.0f)) << row.id;
        EXPECT_NE(item->GetComponentInChildren<engine::Rigidbody>(), nullptr) << row.id;
        EXPECT_GT(row.price, 0) << row.id;
        engine::Destroy(item);
    }
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HomeTriggerTest, AnEmptySpotOpensAfterFourSecondsWithItsOutlineOnTheSpot) {
    StartLandedHome();
    const glm::vec3 at(-6, 0, -4);
    HomeTrigger* spot = MakeSpot(EHomePlace::LivingRoomZhuozi, "Table", at);
    // With a delay of four seconds this runs 242 - 10 = 232 frames, short of the 240 needed; the
    // 15 frames further down make 247, just past it.
    WalkTo(at, FramesOf(HomeTrigger::kInitDelay) - 10);
    EXPECT_FALSE(spot->inited());
    EXPECT_EQ(spot->quadGroup(), nullptr);
    EXPECT_EQ(HomeTrigger::curTrigger(), nullptr) << "an inert spot ignores the character standing in it";
    Frames(15);
    ASSERT_TRUE(spot->inited());
    QuadGroup* quad = spot->quadGroup();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->transform()->position(), at);
    // The outline lies inside the 3.3 by 2.2 zone: 0.9 less one way and 0.7 less the other.
    EXPECT_NEAR(quad->width, 2.4f, 1e-5f);
    EXPECT_NEAR(quad->height, 1.5f, 1e-5f);
    EXPECT_EQ(spot->item(), nullptr);
    EXPECT_TRUE(ZoneOpen(spot));
    EXPECT_FALSE(Listed(spot));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HomeTriggerTest, AStoredItemStandsOnItsSpotAndTheSpotJoinsTheHomeList) {
    StartLandedHome();
    // Stored before the spot exists, so that its set-up finds the item and takes the filled branch
    // instead of drawing an outline.
    HomeArchives::SetItem(EHomePlace::LivingRoomShafa, "Sofa");
    const glm::vec3 at(-6, 0, -4);
    HomeTrigger* spot = MakeSpot(EHomePlace::LivingRoomShafa, "Sofa", at);
    Frames(kInitFrames);
    ASSERT_TRUE(spot->inited());
    ASSERT_NE(spot->item(), nullptr);
    EXPECT_EQ(spot->itemId(), "Sofa");
    EXPECT_EQ(spot->item()->transform()->parent(), spot->transform());
    EXPECT_EQ(spot->quadGroup(), nullptr);
    EXPECT_FALSE(ZoneOpen(spot));
    EXPECT_TRUE(Listed(spot));
    // Compared with the setting rather than a fixed value, because the setting decides whether a
    // standing item is free or frozen.
    EXPECT_TRUE(Movable(spot, Main::Instance->gameCfgDB->homeItemCanMove));
    Frames(FramesOf(2));
    EXPECT_LT(glm::distance(spot->item()->transform()->position(), at), 0.05f) << "it stands on the floor";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HomeTriggerTest, WalkingFromSpotToSpotHandsThePopupOverAndLightsOnlyTheSpotStoodIn) {
    StartLandedHome();
    const glm::vec3 left(-6, 0, -4);
    // Zones are 3.3 wide, so the left one spans x -7.65 to -4.35 and the right one -4.15 to -0.85.
    // The midpoint, -4.25, falls in the 0.2 gap, where the character's body reaches into both.
    // Moving the spots further apart would lose the overlap this test depends on.
    const glm::vec3 right(-2.5f, 0, -4);
    HomeTrigger* first = MakeSpot(EHomePlace::LivingRoomZhuozi, "Table", left);
    HomeTrigger* second = MakeSpot(EHomePlace::LivingRoomDeng, "Lamp", right);
    Frames(kInitFrames);
    WalkTo(left);
    EXPECT_EQ(HomeTrigger::curTrigger(), first);
    EXPECT_TRUE(Lit(first));
    // Straddling both zones: the new spot takes over before the first sees the character leave.
    WalkTo((left + right) * 0.5f);
    EXPECT_EQ(HomeTrigger::curTrigger(), second);
    EXPECT_FALSE(Lit(first));
    EXPECT_TRUE(Lit(second));
    WalkTo(right);
    EXPECT_EQ(HomeTrigger::curTrigger(), second) << "leaving the first spot no longer touches the second";
    EXPECT_TRUE(Lit(second));
    // No other spot takes over here, so leaving the zone has to clear the current spot by itself.
    WalkTo(kLawn);
    EXPECT_EQ(HomeTrigger::curTrigger(), nullptr);
    EXPECT_FALSE(Lit(second));
}

// With movable furniture and without.
class HomeTriggerPurchaseTest : public HomeTriggerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HomeTriggerPurchaseTest, ABoughtItemFallsOntoItsSpotAndTheCharacterStepsAside) {
    const bool canMove = GetParam();
    StartLandedHome();
    Main::Instance->gameCfgDB->homeItemCanMove = canMove;
    const glm::vec3 at(-6, 0, -4);
    HomeTrigger* spot = MakeSpot(EHomePlace::LivingRoomZhuozi, "Table", at);
    Frames(kInitFrames);
    WalkTo(at);
    ASSERT_EQ(HomeTrigger::curTrigger(), spot);
    // Storing and dropping are separate steps: the archive records the purchase, and RefreshItem
    // puts the item above the spot.
    HomeArchives::SetItem(spot->homePos, spot->defaultId);
    spot->RefreshItem(spot->defaultId);
    ASSERT_NE(spot->item(), nullptr);
    EXPECT_EQ(spot->item()->transform()->localPosition(), glm::vec3(0, HomeTrigger::kDropHeight, 0));
    // Expected for both parameter values: the setting takes effect once the item has landed.
    EXPECT_TRUE(Movable(spot, false)) << "the item falls without physics";
    EXPECT_EQ(spot->quadGroup(), nullptr);
    EXPECT_FALSE(ZoneOpen(spot));
    EXPECT_TRUE(Listed(spot));
    EXPECT_EQ(HomeTrigger::curTrigger(), nullptr);
    // Long enough for the character's move but not for the drop, so the midway height check holds
    // only while kStandMoveTime stays clearly shorter than kDropTime.
    Frames(FramesOf(HomeTrigger::kStandMoveTime));
    const glm::vec3 stand = spot->roleStandPos->transform()->position();
    // The stand point is at local (0, 1, -2.5), so for this spot it is (-6, 1, -6.5) in the world;
    // its height of one metre matches the root of a standing character.
    EXPECT_LT(glm::distance(self->apr->Root->transform()->position(), stand), 0.5f);
    const float midway = spot->item()->transform()->localPosition().y;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, HomeTrigger::kDropHeight);
    Frames(FramesOf(HomeTrigger::kDropTime));
    EXPECT_LT(spot->item()->transform()->localPosition().y, 0.05f);
    EXPECT_TRUE(Movable(spot, canMove));
    spot->RefreshItem(spot->defaultId);
    EXPECT_TRUE(Listed(spot)) << "listed once, however often bought";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Bool() supplies false and true, so the purchase test runs once with frozen furniture and once
// with movable furniture.
INSTANTIATE_TEST_SUITE_P(Furniture, HomeTriggerPurchaseTest, ::testing::Bool());

TEST_F(HomeTriggerTest, AResetPutsAShovedItemBackEvenWhileItIsStillFalling) {
    StartLandedHome();
    Main::Instance->gameCfgDB->homeItemCanMove = true;
    HomeArchives::SetItem(EHomePlace::LivingRoomChaji, "CoffeeTable");
    const glm::vec3 at(-6, 0, -4);
    HomeTrigger* spot = MakeSpot(EHomePlace::LivingRoomChaji, "CoffeeTable", at);
    Frames(kInitFrames);
    ASSERT_NE(spot->item(), nullptr);
    // The shove is sqrt(3² + 2²), about 3.6 metres, which leaves room above the 3 metres asserted
    // below even if the item settles a little.
    spot->item()->transform()->SetPosition(at + glm::vec3(3, 0, 2));
    Frames(2);
    ASSERT_GT(glm::distance(spot->item()->transform()->position(), at), 3) << "shoved away";
    spot->Reset();
    Frames(2);
    // The item is fetched from the spot again, since a reset may replace the object and an earlier
    // pointer could be stale.
    ASSERT_NE(spot->item(), nullptr);
    EXPECT_LT(glm::distance(spot->item()->transform()->position(), at), 0.05f);
    EXPECT_TRUE(Movable(spot, true));
    // A purchase dropping its item, reset halfway down: the new item stands at once and the old
    // drop's end touches nothing.
    spot->RefreshItem("CoffeeTable");
    Frames(10);
    spot->Reset();
    // Waits a whole drop time after the reset, so a leftover end of the interrupted drop would
    // have come due before the checks.
    Frames(FramesOf(HomeTrigger::kDropTime));
    ASSERT_NE(spot->item(), nullptr);
    EXPECT_LT(spot->item()->transform()->localPosition().y, 0.05f);
    EXPECT_TRUE(Movable(spot, true));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HomeTriggerTest, AnEmptySpotIgnoresAReset) {
    StartLandedHome();
    HomeTrigger* spot = MakeSpot(EHomePlace::LivingRoomZhuozi, "Table", {-6, 0, -4});
    Frames(kInitFrames);
    // The spot has a default item for sale but none placed; a reset must not put that one down,
    // and the outline has to stay.
    spot->Reset();
    Frames(2);
    EXPECT_EQ(spot->item(), nullptr);
    EXPECT_NE(spot->quadGroup(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HomeTriggerTest, AnItemTheTableLacksIsAnErrorLineAndTheSpotStaysSound) {
    StartLandedHome();
    // The unknown id arrives by two routes: from the archive during set-up for one spot, and
    // through RefreshItem for the other.
    HomeArchives::SetItem(EHomePlace::LivingRoomYugang, "NoSuchItem");
    HomeTrigger* stored = MakeSpot(EHomePlace::LivingRoomYugang, "Aquarium", {-6, 0, -4});
    HomeTrigger* bought = MakeSpot(EHomePlace::LivingRoomDeng, "Lamp", {-2.5f, 0, -4});
    Frames(kInitFrames);
    EXPECT_TRUE(stored->inited());
    EXPECT_EQ(stored->item(), nullptr);
    bought->RefreshItem("NoSuchItem");
    Frames(FramesOf(HomeTrigger::kDropTime));
    EXPECT_EQ(bought->item(), nullptr);
    stored->Reset();
    ASSERT_FALSE(errors.empty());
    // StartLandedHome cleared the list, so the first line kept belongs to this test; the check
    // asks just that it names the missing item, leaving the wording free.
    EXPECT_NE(errors.front().find("NoSuchItem"), std::string::npos) << errors.front();
}

TEST_F(HomeTriggerTest, ASpotUnloadedWhileStoodInLeavesNoCurrentSpot) {
    StartLandedHome();
    const glm::vec3 at(-6, 0, -4);
    HomeTrigger* spot = MakeSpot(EHomePlace::LivingRoomZhuozi, "Table", at);
    Frames(kInitFrames);
    WalkTo(at);
    ASSERT_EQ(HomeTrigger::curTrigger(), spot);
    // The spot goes without the character ever walking out of it, so the shared current spot has
    // to be cleared by the destruction itself.
    engine::Destroy(spot->gameObject());
    Frames(2);
    EXPECT_EQ(HomeTrigger::curTrigger(), nullptr);
    // A fresh spot shows that the shared state is still usable afterwards; it needs its own full
    // set-up wait before it answers the character.
    HomeTrigger* other = MakeSpot(EHomePlace::LivingRoomDeng, "Lamp", {-2.5f, 0, -4});
    Frames(kInitFrames);
    WalkTo({-2.5f, 0, -4});
    EXPECT_EQ(HomeTrigger::curTrigger(), other);
}

} // namespace
} // namespace Zor
