/*
 * Checks how a spawning manager brings map items into a round: when they appear, how they take
 * points from the free list and give them back, and what stops them. A test starts a round whose
 * set-up callback hands over the points' parent before Init, steps simulated time, then reads the
 * manager's item, point and diamond lists. The static table's item interval is shortened in SetUp,
 * before any round starts, so that waits of a few tenths of a second cover several items.
 */
#include "SpawningFixture.h"

#include "data/archives/AdsArchive.h"
#include "data/static/SDConstant.h"
#include "data/static/SDMapItemConst.h"
#include "fighters/items/Diamond.h"
#include "fighters/items/MapItem.h"

#include <algorithm>

namespace Zor {
namespace {

// Rounds on the shipped arena with map-item points of their own, a short map-item interval and no
// opponents, so only the items and the user's fighter are about.
class MapItemTest : public SpawningFixture {
protected:
    static constexpr float kInterval = 0.1f;

    void SetUp() override {
        // The base SetUp ends by switching opponents and animals back on, so switching them off
        // has to come after it.
        SpawningFixture::SetUp();
        SetPopulation(false);
        // The shared table row itself is changed, not a copy, so rounds started from here on read
        // the short interval.
        for (StaticData::SDMapItemConst& row : StaticData::SDMapItemConst::dataList) {
            if (row.id == "ItemGenerateTime") {
                row.floatValues = {kInterval};
            }
        }
    }

    // Map-item points on a ring well away from the user's spawn point.
    static engine::Transform* ItemPoints(int count) {
        engine::Transform* parent = engine::GameObject::Create("MapItemPoints")->transform();
        // Spreads the points evenly on a circle of radius 6 at height 0.5. With a count of 4 they
        // lie at (6, 0), (0, 6), (-6, 0) and (0, -6) in x and z, named Point0 to Point3 in that
        // order.
        for (int i = 0; i < count; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            engine::GameObject::Create("Point" + std::to_string(i), parent)
                ->transform()
                ->SetPosition({6 * std::cos(angle), 0.5f, 6 * std::sin(angle)});
        }
        return parent;
    }
    // The callback runs before Init, which needs the parent in place to collect its children as
    // points. The round has already had its game start when this returns, but no frame has been
    // stepped.
    GameResMng* StartItemRound(int pointCount) {
        engine::Transform* parent = ItemPoints(pointCount);
        return StartRound(GameType::NormalFight, ShippedPoints(),
                          [parent](GameRuleMng&, GameResMng& spawning) { spawning.mapItemGenerParent = parent; });
    }
    // Cuts the time down to whole frames and adds one, so slightly more than the asked time passes
    // and a wait of zero still steps one frame.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 1); }
    // Counts the references that still point to an item; the list's size alone could include items
    // already destroyed.
    static int LiveItems(const GameResMng& spawning) {
        return static_cast<int>(std::count_if(spawning.aliveMapItems.begin(), spawning.aliveMapItems.end(),
                                              [](const engine::Ref<MapItem>& item) { return bool(item); }));
    }
};

TEST_F(MapItemTest, InitCollectsThePointsInChildOrder) {
    GameResMng* spawning = StartItemRound(6);
    ASSERT_EQ(spawning->totalMapItemGenerPoints.size(), 6u);
    EXPECT_EQ(spawning->totalMapItemGenerPoints[2]->gameObject()->name, "Point2");
    EXPECT_EQ(spawning->canGenerMapItemPoints.size(), 6u);
}

TEST_F(MapItemTest, ItemsComeUpToOneOverTheLimitAndTakeTheirPointsOutOfTheFreeOnes) {
    const int limit = StaticData::SDConstant::GetInt("MaxMapItemGenerCount").value_or(-1);
    // The figures below rest on a limit of 3: four items may be alive, and 6 points less 4 items
    // leaves 2 free.
    ASSERT_EQ(limit, 3);
    GameResMng* spawning = StartItemRound(6);
    EXPECT_EQ(spawning->mapItemGenerTime, kInterval);
    EXPECT_FALSE(spawning->quickGenerMapItem);
    // Twenty intervals are 2 seconds, far more than four items need, so a fifth would have had
    // time to show up.
    Seconds(kInterval * 20);
    ASSERT_EQ(LiveItems(*spawning), limit + 1) << "a fourth item can appear, never a fifth";
    EXPECT_EQ(spawning->canGenerMapItemPoints.size(), 2u);
    for (const engine::Ref<MapItem>& item : spawning->aliveMapItems) {
        EXPECT_NE(item->sdRandomItem(), nullptr);
        // Points are compared by exact value, which works because an item carries the very
        // position it took from the list.
        EXPECT_EQ(std::count(spawning->canGenerMapItemPoints.begin(), spawning->canGenerMapItemPoints.end(),
                             item->generPoint),
                  0)
            << "an item's point is not free";
    }
}

TEST_F(MapItemTest, APickedItemGivesItsPointBackAndMakesRoomForAnother) {
    GameResMng* spawning = StartItemRound(6);
    Seconds(kInterval * 20);
    ASSERT_EQ(LiveItems(*spawning), 4);
    MapItem* item = spawning->aliveMapItems.front().get();
    // Copied first, because the pickup takes the item out of the live ones and it should not be
    // read afterwards.
    const glm::vec3 point = item->generPoint;
    item->OnPickedUpSuccess(Self(), nullptr);
    EXPECT_EQ(LiveItems(*spawning), 3);
    EXPECT_NE(std::find(spawning->canGenerMapItemPoints.begin(), spawning->canGenerMapItemPoints.end(), point),
              spawning->canGenerMapItemPoints.end());
    // Three live items are within the limit again, so one more comes, and the total settles back
    // at four.
    Seconds(kInterval * 3);
    EXPECT_EQ(LiveItems(*spawning), 4);
}

// Each round lacks a different condition: the first has points but a rule against items, the
// second has no point parent set. Both start before any time passes, so one wait serves both.
TEST_F(MapItemTest, WithoutFreePointsOrWhenTheRulesForbidItemsNoneComes) {
    GameResMng* none = StartRound(GameType::NormalFight, ShippedPoints(), [](GameRuleMng& r, GameResMng& s) {
        r.generMapItem = false;
        s.mapItemGenerParent = ItemPoints(4);
    });
    GameResMng* noParent = StartRound(GameType::NormalFight, ShippedPoints());
    Seconds(kInterval * 5);
    EXPECT_EQ(LiveItems(*none), 0);
    EXPECT_EQ(LiveItems(*noParent), 0);
}

TEST_F(MapItemTest, QuickModeDropsItemsOntoTheGroundAtItsOwnInterval) {
    // Two fighters left at the very start: quick mode replaces normal mode in the frame it began.
    GameResMng* spawning = StartItemRound(4);
    spawning->StartQuickGenerMapItem();
    EXPECT_TRUE(spawning->quickGenerMapItem);
    const float interval = StaticData::SDConstant::GetFloat("QuickMapItemGenerTime").value_or(0);
    EXPECT_EQ(spawning->mapItemGenerTime, interval);
    // Checked halfway through the quick interval, before the first quick item is due.
    Seconds(interval * 0.5f);
    EXPECT_EQ(LiveItems(*spawning), 0) << "the normal countdown still ticks";
    // Just a lower bound is asked for, since a drop that finds no ground yields no item.
    Seconds(interval * 4);
    ASSERT_GE(LiveItems(*spawning), 1) << "no quick item found the ground";
    for (const engine::Ref<MapItem>& item : spawning->aliveMapItems) {
        // The shipped floor's top is at height 0, give or take the physics contact margin.
        EXPECT_NEAR(item->generPoint.y, 1.5f, 0.02f);
    }
}

TEST_F(MapItemTest, StoppingItemsEmptiesTheFreePointsAndEndsTheTimerEvenInItsFirstFrame) {
    GameResMng* spawning = StartItemRound(4);
    // Called straight after the game start with no frame in between, the earliest moment at which
    // the timer can be stopped.
    spawning->StopGenerMapItem();
    EXPECT_TRUE(spawning->canGenerMapItemPoints.empty());
    EXPECT_EQ(spawning->mapItemGenerCDIdx, -1);
    // A free point is put back by hand, so that a timer still running would have somewhere to
    // place an item. Without it, the empty list alone could explain the zero.
    spawning->canGenerMapItemPoints = {glm::vec3(3, 0.5f, 3)};
    Seconds(kInterval * 5);
    EXPECT_EQ(LiveItems(*spawning), 0);
}

TEST_F(MapItemTest, TheGameEndStopsItemsAndPutsTheArenasDiamondsAway) {
    GameResMng* spawning = StartItemRound(4);
    // The win fills the diamond list; the loop below would have nothing to check without it.
    spawning->OnSelfWinGame();
    ASSERT_FALSE(spawning->aliveDiamonds.empty());
    spawning->OnGameEnd();
    EXPECT_EQ(spawning->mapItemGenerCDIdx, -1);
    for (const engine::Ref<Diamond>& diamond : spawning->aliveDiamonds) {
        EXPECT_FALSE(diamond->gameObject()->activeSelf());
    }
    Seconds(kInterval * 5);
    EXPECT_EQ(LiveItems(*spawning), 0);
}

// The parameter says whether double-diamond time is running when the round is won.
class WinTest : public MapItemTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WinTest, TheWinHidesLeftoverItemsAndPullsTheWinDiamondsTowardTheWinner) {
    const bool doubled = GetParam();
    if (doubled) {
        // Added before the round, so that it already counts when the win makes its diamonds.
        AdsArchive::AddDoubleDiaomdTime(600);
    }
    GameResMng* spawning = StartItemRound(6);
    Seconds(kInterval * 3);
    ASSERT_GE(LiveItems(*spawning), 2);
    spawning->OnSelfWinGame();
    for (const engine::Ref<MapItem>& item : spawning->aliveMapItems) {
        // Leftover items are switched off but not destroyed, so their references can still be
        // followed here.
        EXPECT_FALSE(item->gameObject()->activeSelf());
    }
    const int extra = StaticData::SDConstant::GetInt("ExtraDiamondsCount").value_or(-1);
    ASSERT_GT(extra, 0);
    ASSERT_EQ(static_cast<int>(spawning->aliveDiamonds.size()), doubled ? 2 * extra : extra);
    Seconds(3);
    // Read after the wait, so that distances are taken from where the winner stands now.
    const glm::vec3 winner = Self()->rCurPosRoot->position();
    for (const engine::Ref<Diamond>& diamond : spawning->aliveDiamonds) {
        ASSERT_TRUE(diamond);
        if (!diamond->gameObject()->activeSelf()) {
            continue; // picked up by the winner on the way
        }
        const glm::vec3 at = diamond->transform()->position();
        // Measured in x and z alone, so a diamond's height above the floor does not count.
        EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(winner.x, winner.z)), 10.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(DoubleDiamond, WinTest, ::testing::Bool());

} // namespace
} // namespace Zor
