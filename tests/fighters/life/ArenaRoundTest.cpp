/*
 * Plays whole rounds in the arena scene: the drop under parachutes, the start of judging, a hit by
 * key and a restart by key. SetUp loads the arena and takes one step, so a test begins with the
 * characters still in the air. LandArenaCharacters then advances the game through the callback it
 * is given, so that callback has to call Step itself. Characters are looked up by name, and shared
 * state is read from Main::Instance.
 */
#include "tests/fighters/ArenaLanding.h"
#include "tests/fighters/templates/TemplateFixture.h"

#include "fighters/dress/RoleDress.h"
#include "fighters/role/Player.h"
#include "game/debug/RoleTestDriver.h"

#include <set>

using namespace Zor;

namespace {

// The shipped fighter arena as its driver plays it: a game starts at once and everyone drops in.
class ArenaRoundTest : public TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        LoadArena();
        Step();
    }

    static void PressKey(engine::KeyCode key) {
        // The key is held for one step and released for another, so the game sees a full press and
        // a later call counts as a new one.
        engine::Input::InjectKey(key, true);
        Step();
        engine::Input::InjectKey(key, false);
        Step();
    }

    // The fighter the user steers.
    static Role* User() { return Character("Fighter"); }
};

TEST_F(ArenaRoundTest, ThreeFightersWithSlotsDropInUnderParachutesAndLand) {
    const char* fighters[] = {"Fighter", "FighterEasy", "FighterNormal"};
    std::set<Player*> slots;
    std::set<Role*> opened;
    for (const char* name : fighters) {
        SCOPED_TRACE(name);
        Role* fighter = Character(name);
        ASSERT_NE(fighter, nullptr);
        EXPECT_TRUE(fighter->isLeafing);
        EXPECT_GT(RootPosition(*fighter).y, 10);
        ASSERT_NE(fighter->GetPlayer(), nullptr);
        // A set drops duplicates, so a size of three later proves that no two fighters share a
        // slot.
        slots.insert(fighter->GetPlayer());
        if (fighter != User()) {
            EXPECT_FALSE(fighter->roleName.empty()) << "a computer slot's fighter draws a name";
        }
    }
    EXPECT_EQ(slots.size(), 3u);
    EXPECT_EQ(User()->GetPlayer(), Main::Instance->selfBattlePlayer.get());
    EXPECT_FALSE(Main::Instance->isStartGame) << "judging waits for the landings";

    ASSERT_TRUE(LandArenaCharacters([&] {
        Step();
        for (const char* name : fighters) {
            Role* fighter = Character(name);
            // An open parachute is looked for after every step of the fall, since a check made
            // after landing would come too late.
            if (fighter->rDress && fighter->rDress->openParachute()) {
                opened.insert(fighter);
            }
        }
    }));
    EXPECT_EQ(opened.size(), 3u) << "every fighter's parachute opened on the way down";
    // The landing is noticed by the game on the following step, so isStartGame is read only after
    // one more.
    Step();
    EXPECT_TRUE(Main::Instance->isStartGame);
    for (const char* name : fighters) {
        EXPECT_LT(RootPosition(*Character(name)).y, 2.5f) << name << " stands on the platform";
    }
}

TEST_F(ArenaRoundTest, TheHitKeyShovesTheNearestCharacterAwayFromTheUser) {
    ASSERT_TRUE(LandArenaCharacters([] { Step(); }));
    Step(50);
    Role* user = User();
    Role* rooster = Character("Rooster");
    // Measured before the key press, as the baseline for the shove.
    const float before = glm::distance(RootPosition(*rooster), RootPosition(*user));
    PressKey(engine::KeyCode::H);
    EXPECT_TRUE(rooster->BeHit());
    EXPECT_EQ(rooster->lastBeHitRole, user);
    auto* driver = engine::GameObject::Find("RoleTestDriver")->GetComponent<RoleTestDriver>();
    // The driver does not pass on to the next character when the nearest refuses the hit; it
    // reports false.
    EXPECT_FALSE(driver->HitNearest()) << "the rooster, still nearest, is in its reaction";
    Step(25);
    EXPECT_GT(glm::distance(RootPosition(*rooster), RootPosition(*user)), before + 1);
}

TEST_F(ArenaRoundTest, TheRestartKeyDropsEveryoneInAgain) {
    ASSERT_TRUE(LandArenaCharacters([] { Step(); }));
    PressKey(engine::KeyCode::R);
    // Everyone had landed before the key press, so isLeafing can be true here only through a new
    // drop.
    for (const char* name : {"Fighter", "Rooster", "Wolf", "FighterEasy", "FighterNormal"}) {
        EXPECT_TRUE(Character(name)->isLeafing) << name;
    }
    EXPECT_FALSE(Main::Instance->isStartGame);
}

} // namespace
