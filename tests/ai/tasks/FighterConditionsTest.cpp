/*
 * Puts characters into chosen situations by writing their flags and AI variables directly, then
 * runs one update of a behaviour-tree condition and checks whether it answers Success or Failure.
 * The dropping-in, wall, trace and hide conditions are checked from tables with a new character
 * for each row. The eating condition rolls a chance and remembers the item count between updates,
 * so its tests keep one character and depend on the order of their updates.
 */
#include "tests/ai/AIFixture.h"

#include "ai/tasks/NewRoleEatItemCdtional.h"
#include "ai/tasks/NewRoleHideCdtional.h"
#include "ai/tasks/NewRoleLeafingCdtional.h"
#include "ai/tasks/NewRoleOnWallCdtional.h"
#include "ai/tasks/NewRoleTraceCdtional.h"
#include "fighters/items/MapItem.h"
#include "fighters/role/Player.h"

#include "engine/core/Random.h"

#include <functional>

namespace Zor {
namespace {

using engine::behavior::TaskStatus;

class FighterConditionsTest : public AIFixture {
protected:
    void SetUp() override {
        AIFixture::SetUp();
        ASSERT_TRUE(Load("01 - Worlds 1"));
        main = MakeMain();
        self = MakeRole("Self", {0, 0, 0});
        // A fixed seed makes the eating rolls repeat from run to run, so the success counts
        // checked below do not vary by luck.
        engine::Random::InitState(7);
    }
    void TearDown() override {
        // The hide test stores the address of a local Player in this map. That object is gone once
        // the test body ends, so the entry is dropped before the base class tears the rest down.
        main->playersDic.clear();
        AIFixture::TearDown();
    }

    // Each call builds a new task, so nothing survives in the task itself. What must last between
    // updates, such as lastInViewItemsCdtionalCount, is kept in the character's AI variables.
    template <class Task> TaskStatus Update(Role* role) {
        Task task;
        task.selfValue = role;
        return task.OnUpdate();
    }
    RoleAIVariables& Vars() { return self->rAI->aiVariables; }

    Main* main = nullptr;
    Role* self = nullptr;
};

struct Situation {
    const char* name;
    std::function<void(Role&, RoleAIVariables&)> set;
    TaskStatus leafing;
    TaskStatus onWall;
    TaskStatus trace;
};

// The three plain conditions read one flag each; seeing someone counts for the trace only inside.
TEST_F(FighterConditionsTest, DroppingInOnAWallAndTracingReadTheCharacter) {
    using enum TaskStatus;
    // The last two rows see the same single character and differ only in IsOutside, which alone
    // turns the trace answer from Success to Failure.
    const Situation situations[] = {
        {"nothing", [](Role&, RoleAIVariables&) {}, Failure, Failure, Failure},
        {"dropping in", [](Role& r, RoleAIVariables&) { r.isLeafing = true; }, Success, Failure, Failure},
        {"on a wall", [](Role& r, RoleAIVariables&) { r.OnWall = true; }, Failure, Success, Failure},
        {"sees one", [](Role&, RoleAIVariables& v) { v.inViewRoleCount = 1; }, Failure, Failure, Success},
        {"sees one from outside",
         [](Role& r, RoleAIVariables& v) {
             v.inViewRoleCount = 1;
             r.IsOutside = true;
         },
         Failure, Failure, Failure},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.name);
        Role* role = MakeRole(s.name, {0, 0, 0});
        s.set(*role, role->rAI->aiVariables);
        EXPECT_EQ(Update<NewRoleLeafingCdtional>(role), s.leafing);
        EXPECT_EQ(Update<NewRoleOnWallCdtional>(role), s.onWall);
        EXPECT_EQ(Update<NewRoleTraceCdtional>(role), s.trace);
    }
    EXPECT_EQ(Update<NewRoleLeafingCdtional>(nullptr), Failure);
    EXPECT_EQ(Update<NewRoleOnWallCdtional>(nullptr), Failure);
    EXPECT_EQ(Update<NewRoleTraceCdtional>(nullptr), Failure);
}

struct HideCase {
    const char* name;
    int inView;
    bool playerSlot;
    int threatenPlayerCount;
    float edgeDistance;
    int threaten;
    bool outside;
    TaskStatus answer;
};

// Hiding is for a fighter that sees someone: near the edge, outnumbered while a player steers it, or
// at the top threat.
TEST_F(FighterConditionsTest, HidingNeedsSomeoneInViewAndAnEdgeACrowdOrTheTopThreat) {
    using enum TaskStatus;
    // Taken from the map so that the edge rows sit exactly on its limit: a distance equal to it
    // still counts as near, 0.01 more does not.
    const float nearEdge = main->mapMng->nearEdgeDistance;
    // Rows come in pairs around a limit. Two in view against a threatenPlayerCount of 2 is enough,
    // against 3 it is not; a threaten of 99 stays calm while 100 hides. The distance of 20 stands
    // for far from the edge, so it has to stay above nearEdge.
    const HideCase cases[] = {
        {"outnumbered player", 2, true, 2, 20, 0, false, Success},
        {"one in view, calm", 1, false, 2, 20, 99, false, Failure},
        {"nobody in view at the edge", 0, false, 2, 0, 100, false, Failure},
        {"at the edge", 1, false, 2, nearEdge, 0, false, Success},
        {"just inside the edge distance", 1, false, 2, nearEdge + 0.01f, 0, false, Failure},
        {"top threat", 1, false, 2, 20, 100, false, Success},
        {"player not yet outnumbered", 2, true, 3, 20, 0, false, Failure},
        {"a crowd but no player", 5, false, 2, 20, 0, false, Failure},
        {"outside at the top threat", 1, false, 2, 0, 100, true, Failure},
    };
    Player slot(0, false);
    main->playersDic[0] = &slot;
    for (const HideCase& c : cases) {
        SCOPED_TRACE(c.name);
        Role* role = MakeRole(c.name, {0, 0, 0});
        RoleAIVariables& v = role->rAI->aiVariables;
        v.inViewRoleCount = c.inView;
        v.threatenPlayerCount = c.threatenPlayerCount;
        v.edgeDistance = c.edgeDistance;
        v.threaten = c.threaten;
        role->IsOutside = c.outside;
        // Index 0 is the key under which slot was stored above; -1 matches no entry, so the crowd
        // of five has no player behind it.
        role->playerIdx = c.playerSlot ? 0 : -1;
        role->controlledByPlayer = c.playerSlot;
        EXPECT_EQ(Update<NewRoleHideCdtional>(role), c.answer);
    }
    EXPECT_EQ(Update<NewRoleHideCdtional>(nullptr), Failure);
}

// A sure chance succeeds once per change of the item count, and every update while the fighter walks
// to a live item.
TEST_F(FighterConditionsTest, EatingRollsOncePerChangeOfTheItemsInViewUnlessAlreadyEating) {
    using enum TaskStatus;
    RoleAIVariables& v = Vars();
    // A chance above 1 with no decrease cannot fail by luck, so each Failure below comes from the
    // item-count rule.
    v.defaultEatItemRatio = 1.01f;
    v.eatItemRatioDecrease = 0;
    v.inViewRoleCount = 1;
    EXPECT_EQ(Update<NewRoleEatItemCdtional>(self), Failure) << "no item in view";
    v.inViewItemsCount = 3;
    EXPECT_EQ(Update<NewRoleEatItemCdtional>(self), Success);
    EXPECT_EQ(Update<NewRoleEatItemCdtional>(self), Failure) << "the same count rolls no more";
    EXPECT_EQ(v.lastInViewItemsCdtionalCount, 3);
    // A falling count is a change as well: 2 differs from the remembered 3, so the chance is
    // rolled again.
    v.inViewItemsCount = 2;
    EXPECT_EQ(Update<NewRoleEatItemCdtional>(self), Success);

    MapItem* item = engine::GameObject::Create("Item")->AddComponent<MapItem>();
    // The count stays at the remembered 2, so no new roll is due and Success can only come from
    // the walk to a live item. That takes both the EatItem action and a target item.
    self->rAI->aiAction = RoleAIAction::EatItem;
    self->rAI->targetItem = item;
    EXPECT_EQ(Update<NewRoleEatItemCdtional>(self), Success) << "keeps walking to its item";
    EXPECT_EQ(Update<NewRoleEatItemCdtional>(self), Success);
    item->Eaten = true;
    EXPECT_EQ(Update<NewRoleEatItemCdtional>(self), Failure) << "its item is gone, the count unchanged";
    v.lastInViewItemsCdtionalCount = 0;
    EXPECT_EQ(Update<NewRoleEatItemCdtional>(self), Success) << "eating it cleared the memory";
    EXPECT_EQ(Update<NewRoleEatItemCdtional>(nullptr), Failure);
}

// Each fighter in view lowers the chance, and two buffs carried all but rule eating out; over many
// changes of the count the successes follow the chance.
TEST_F(FighterConditionsTest, TheEatingChanceFallsWithFightersInViewAndBuffsCarried) {
    struct ChanceCase {
        const char* name;
        int inView;
        int buffs;
        int fewest;
        int most;
    };
    // Taking 0.15 off 0.9 for each fighter in view leaves 0.45 at three, about 225 successes in
    // 500, and nothing at six. The ranges are wide enough to absorb the spread of the rolls.
    const ChanceCase cases[] = {
        {"no one, no buff", 0, 0, 400, 500}, {"three in view", 3, 0, 130, 270}, {"one buff", 0, 1, 150, 300},
        {"two buffs", 0, 2, 0, 25},          {"too many in view", 6, 0, 0, 0},
    };
    for (const ChanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one character, so each sets every input of the chance again.
        RoleAIVariables& v = Vars();
        v.defaultEatItemRatio = 0.9f;
        v.eatItemRatioDecrease = 0.15f;
        v.inViewRoleCount = c.inView;
        self->mapBuffCount = c.buffs;
        int successes = 0;
        for (int i = 0; i < 500; ++i) {
            // Alternates between 1 and 2 so that no update repeats the count before it. A row ends
            // on 2 and the next starts on 1, which keeps this true across rows.
            v.inViewItemsCount = 1 + i % 2;
            successes += Update<NewRoleEatItemCdtional>(self) == TaskStatus::Success;
        }
        EXPECT_GE(successes, c.fewest);
        EXPECT_LE(successes, c.most);
    }
}

} // namespace
} // namespace Zor
