#include "RoleFixture.h"
#include "tests/fighters/ArenaLanding.h"

#include "fighters/role/RoleBottom.h"
#include "game/MapManager.h"

#include "engine/scene/SceneManager.h"

namespace Zor {
namespace {

// The shipped fighter arena with the shipped alpaca, rooster and wolf templates, set up and stepped
// by the arena's driver; then an arena battle under way, the computer characters steered through
// their move input as the AI steers them.
class ShippedArenaRoleTest : public ShippedRunTest {
protected:
    void SetUp() override {
        ShippedRunTest::SetUp();
        // The arena's driver starts a game: the characters drop in, land and settle.
        ASSERT_TRUE(LoadLandedArena([] { Run(kFrame); }));
        Run(1);
        for (const char* name : {"Fighter", "Rooster", "Wolf"}) {
            engine::GameObject* object = engine::GameObject::Find(name);
            ASSERT_NE(object, nullptr) << name;
            roles.push_back(object->GetComponent<Role>());
            ASSERT_NE(roles.back(), nullptr) << name;
        }
    }

    void StartBattle() {
        SetGame(GameType::NormalFight, true);
        for (Role* role : roles) {
            role->rInput->OnGameStart();
            role->apr->OnGameStart();
        }
    }

    // The alpaca the user steers, the rooster and the wolf.
    std::vector<Role*> roles;
};

TEST_F(ShippedArenaRoleTest, EveryShippedCharacterFindsItsPartsAndOnlyTheUsersListenerIsOn) {
    for (Role* role : roles) {
        SCOPED_TRACE(role->gameObject()->name);
        EXPECT_TRUE(role->isInit);
        ASSERT_TRUE(role->rCurPosRoot);
        EXPECT_EQ(role->rCurPosRoot->gameObject()->name, "Root");
        EXPECT_TRUE(role->rInput && role->apr);
        ASSERT_TRUE(role->bodyCollider);
        EXPECT_EQ(role->bodyCollider->gameObject()->name, "BodyCollider");
        ASSERT_TRUE(role->rBottom);
        EXPECT_EQ(role->rBottom->transform()->parent(), role->transform());
    }
    const engine::AudioListener* heard = engine::AudioListener::active();
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->gameObject(), roles[0]->rCurPosRoot->gameObject()) << "the user's alpaca";
}

TEST_F(ShippedArenaRoleTest, ARoosterThatWalksToTheEdgeAndStopsThereGetsOnePushingHand) {
    StartBattle();
    Run(1);
    Role* rooster = roles[1];
    rooster->rInput->SetOuterInput(1, 0);
    // On the ground blend a walking rooster slides on a while after its input stops.
    for (int frame = 0; frame < 600 && rooster->rCurPosRoot->position().x < 9; ++frame) {
        Run(kFrame);
    }
    rooster->rInput->SetOuterInput(0, 0);
    ASSERT_GE(rooster->rCurPosRoot->position().x, 9) << "the rooster reached the edge";
    Run(1);
    EXPECT_TRUE(Hands().empty());
    Run(1.35f);
    EXPECT_LT(std::abs(Main::Instance->mapMng->GetMinEdgeDistance(rooster->rCurPosRoot->position())), 1.65f);
    ASSERT_EQ(Hands().size(), 1u);
    EXPECT_EQ(Hands()[0]->targetRole(), rooster);
    EXPECT_EQ(Hands()[0]->type, GodHandType::addFroce);
    for (int frame = 0; frame < 180; ++frame) {
        Run(kFrame);
        ASSERT_LE(Hands().size(), 1u) << "one hand at a time";
    }
}

TEST_F(ShippedArenaRoleTest, AWolfPushingIntoAWallGetsALiftingHand) {
    StartBattle();
    Run(1);
    Role* wolf = roles[2];
    wolf->rInput->SetOuterInput(0, 1);
    Run(2.5f);
    EXPECT_GT(wolf->rCurPosRoot->position().z, 7) << "the wolf walked up to the wall";
    Run(2.5f);
    ASSERT_EQ(Hands().size(), 1u);
    EXPECT_EQ(Hands()[0]->targetRole(), wolf);
    EXPECT_EQ(Hands()[0]->type, GodHandType::moveUp);
}

} // namespace
} // namespace Zor
