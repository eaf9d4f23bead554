/*
 * Drives a character through its life cycle by calling the methods directly: game start, drop-in,
 * landing, leaving the field, death and naming. Each test builds its own role with MakeFighter,
 * then reads the role's public state or what a listener recorded. OnGameStart brings a role back
 * to life and into the drop-in, EndLeafing closes the drop-in, and OnDie has to end the drop-in
 * and stop the timed states. Tests that need a player slot put one on the stack, link it to the
 * role with SetRole and, where they register it in main, take it out again at the end.
 */
#include "tests/fighters/role/RoleFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDRandomNameConfigEn.h"
#include "data/static/SDRandomNameConfigZh.h"
#include "fighters/role/Player.h"
#include "game/debug/GM.h"

#include "engine/physics/RaycastHit.h"

#include <algorithm>
#include <functional>

namespace Zor {
namespace {

class LifeCycleTest : public RoleTest {
protected:
    // Counts the character's deaths as its listeners hear them.
    void CountDeaths(Role* role) {
        // The callback is tied to the role but writes to the fixture's counter, so one test can
        // watch several roles in turn.
        role->DeadAction.Add(Framework::Callback<>(role, [this] { ++deaths; }));
    }

    int deaths = 0;
};

struct DeathCase {
    const char* name;
    RoleType type;
    const char* roleID;
    // Deaths heard after two OnDie calls.
    int deaths;
    bool dead;
};

TEST_F(LifeCycleTest, FightersAndWolvesDieAndGoOutOnceRoostersDieEveryTime) {
    const DeathCase cases[] = {
        {"fighter", RoleType::MainPlayer, "VuroVir", 1, true},
        {"wolf", RoleType::WildAnimal, "Wolf", 1, true},
        {"rooster", RoleType::LitAnimal, "Rooster", 2, false},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter belongs to the fixture and outlives each role, so without this the wolf
        // would start from the fighter's one death.
        deaths = 0;
        Role* role = MakeFighter({0, 2, 0}, {.type = c.type}, c.roleID);
        CountDeaths(role);
        role->OutSide();
        // Going outside is not counted as a death. The two OnDie calls below give the whole
        // number: 1 for the fighter and the wolf, 2 for the rooster, which never becomes dead and
        // so dies again.
        role->OutSide();
        EXPECT_EQ(role->IsOutside, c.dead);
        role->OnDie();
        role->OnDie();
        EXPECT_EQ(deaths, c.deaths);
        EXPECT_EQ(role->IsDead, c.dead);
        // The same role is started again without being rebuilt, so OnGameStart itself has to clear
        // what the calls above set.
        role->OnGameStart();
        EXPECT_FALSE(role->IsDead);
        EXPECT_FALSE(role->IsOutside);
        EXPECT_TRUE(role->isLeafing) << "every game starts with the drop-in";
        engine::Runtime::Get().DestroyNow(role->gameObject());
    }
}

TEST_F(LifeCycleTest, GameStartResetsTheCountsAndStartsTheDropInWithGravityOff) {
    Role* role = MakeFighter({0, 2, 0}, {.rootBody = true});
    // The three values differ from what a start leaves behind, so each check below fails if its
    // reset is dropped.
    role->killCount = 3;
    role->curEnergy = 40;
    role->curHP = 1;
    role->OnGameStart();
    EXPECT_EQ(role->killCount, 0);
    EXPECT_EQ(role->curEnergy, 0);
    EXPECT_EQ(role->curHP, role->sdRole->maxHP);
    EXPECT_TRUE(role->isLeafing);
    EXPECT_FALSE(role->apr->Root->GetComponent<engine::Rigidbody>()->useGravity());
    role->StartLeafing();
    EXPECT_TRUE(role->isLeafing) << "a second start changes nothing";
    role->EndLeafing();
    EXPECT_FALSE(role->isLeafing);
    EXPECT_TRUE(role->apr->Root->GetComponent<engine::Rigidbody>()->useGravity());
}

TEST_F(LifeCycleTest, ADeathDuringTheDropInEndsTheDropInFirst) {
    Role* role = MakeFighter({0, 2, 0}, {.rootBody = true});
    role->OnGameStart();
    ASSERT_TRUE(role->isLeafing);
    // Starts as true so that the final check also fails when the death listener is never called.
    bool leafingAtDeath = true;
    role->DeadAction.Add(Framework::Callback<>(role, [&] { leafingAtDeath = role->isLeafing; }));
    role->OnDie();
    EXPECT_FALSE(leafingAtDeath);
    EXPECT_TRUE(role->apr->Root->GetComponent<engine::Rigidbody>()->useGravity());
}

// Each timed state of a character, started the way play starts it.
struct TimedState {
    const char* name;
    std::function<void(Role*, engine::Collider* wall, engine::Collider* other)> start;
    // Member pointer to the field that holds the countdown's index. One loop can so check every
    // state; the index is -1 when no countdown runs.
    int32_t Role::*idx;
};

TEST_F(LifeCycleTest, DeathStopsEveryTimedStateSoNoneFiresOnTheDeadCharacter) {
    // The two colliders stand 40 units to either side of the role, far out of its reach. They
    // matter only because the hits below are filled in by hand and passed to GroundCheck.
    engine::Collider* wall = Floor("Wall", {40, 0, 0}, -20)->GetComponent<engine::BoxCollider>();
    engine::Collider* other = Floor("Role", {-40, 0, 0}, -20)->GetComponent<engine::BoxCollider>();
    const TimedState states[] = {
        {"stun", [](Role* r, auto*, auto*) { r->StartHalo(); }, &Role::haloCDIdx},
        {"on a wall",
         [](Role* r, engine::Collider* w, auto*) {
             engine::RaycastHit hit;
             hit.collider = w;
             r->GroundCheck(&hit);
         },
         &Role::onWallCDIdx},
        {"on a character",
         [](Role* r, auto*, engine::Collider* o) {
             engine::RaycastHit hit;
             hit.collider = o;
             r->GroundCheck(&hit);
         },
         &Role::onRoleCDIdx},
        {"standing still", [](Role* r, auto*, auto*) { r->CheckLongStanding(); }, &Role::longstandingCDIdx},
        {"hit",
         [](Role* r, auto*, auto*) {
             AttackInfo info;
             // The hit lasts 2.5 s, so the 3 s run after the death would reach its end if the
             // countdown were still alive.
             info.hitTime = 2.5f;
             r->OnStartBeHit(info, false);
         },
         &Role::hitCDIdx},
    };
    // Dying in the frame a state starts (its countdown not yet live) and a while after.
    for (const float before : {0.0f, 0.5f})
        for (const TimedState& state : states) {
            SCOPED_TRACE(std::string(state.name) + (before > 0 ? ", later" : ", same frame"));
            Role* role = MakeFighter({0, 30, 0});
            // The rules stop stepping a dead character; so does this test, so only countdowns could act.
            engine::Runtime::Get().DestroyComponentNow(role->gameObject()->GetComponent<RoleStepper>());
            int haloEnds = 0;
            role->EndHaloAction.Add(Framework::Callback<>(role, [&] { ++haloEnds; }));
            state.start(role, wall, other);
            Run(before);
            // Proves the state really started. Otherwise the -1 expected after OnDie would hold
            // for a countdown that never existed.
            ASSERT_NE(role->*state.idx, -1);
            role->OnDie();
            EXPECT_EQ(role->*state.idx, -1);
            Run(3);
            EXPECT_TRUE(Hands().empty()) << "no rescue hand for the dead";
            EXPECT_FALSE(role->longStanding);
            EXPECT_FALSE(role->halo);
            EXPECT_EQ(haloEnds, 0);
            engine::Runtime::Get().DestroyNow(role->gameObject());
        }
}

TEST_F(LifeCycleTest, ADeadSlotCharacterTellsItsSlot) {
    Role* role = MakeFighter({0, 2, 0});
    Player slot(4, false);
    // The map takes a plain pointer to a local object, so the entry is erased before the test
    // returns.
    main->playersDic[4] = &slot;
    slot.SetRole(role);
    int slotDeaths = 0;
    slot.DeadAction.Add(Framework::Callback<>(role, [&] { ++slotDeaths; }));
    role->OnDie();
    EXPECT_TRUE(slot.isDead);
    EXPECT_EQ(slotDeaths, 1);
    main->playersDic.erase(4);
}

TEST_F(LifeCycleTest, LandingGivesTheSlotItsStartingDiamondsAndTheListenersHearIt) {
    Role* role = MakeFighter({0, 2, 0});
    Player slot(2, false);
    main->playersDic[2] = &slot;
    slot.SetRole(role);
    slot.OnGameStart(3);
    // The count is moved away from its starting 3, so landing has something to restore. The
    // listener then hears 3, the count given, and not the difference of -4.
    slot.diamondCount = 7;
    std::vector<int> heard;
    slot.DiamonUpdateAction.Add(Framework::Callback<int>(role, [&](int change) { heard.push_back(change); }));
    role->OnGameStart();
    role->EndLeafing();
    EXPECT_EQ(slot.diamondCount, 3);
    EXPECT_EQ(heard, std::vector<int>{3});
    main->playersDic.erase(2);
}

TEST_F(LifeCycleTest, ANameComesFromTheRowTheUserOrTheRandomTableOfTheLanguage) {
    Role* user = MakeFighter({0, 2, 0}, {.realControll = true});
    user->InitName();
    EXPECT_EQ(user->roleName, PlayerArchive::userName());

    Role* boss = MakeFighter({3, 2, 0}, {}, "FighterHard");
    boss->InitName();
    EXPECT_EQ(boss->roleName, "Big Al");

    Role* rival = MakeFighter({6, 2, 0}, {}, "FighterEasy");
    rival->InitName();
    EXPECT_EQ(rival->roleName, "") << "a character no slot holds keeps its name";
    // The slot is linked through SetRole alone. That is enough for InitName to draw a random name,
    // which it did not do for the free character just above.
    Player slot(1, false);
    slot.SetRole(rival);
    // Language 0 draws from the Zh table and 1 from the En table. The name is random, so the test
    // asks only that it is in the right list.
    for (int language : {0, 1}) {
        main->languageType = language;
        rival->InitName();
        const auto& names = language == 0 ? StaticData::SDRandomNameConfigZh::GetData("1")->names
                                          : StaticData::SDRandomNameConfigEn::GetData("1")->names;
        EXPECT_NE(std::find(names.begin(), names.end(), rival->roleName), names.end()) << language;
    }
}

} // namespace
} // namespace Zor
