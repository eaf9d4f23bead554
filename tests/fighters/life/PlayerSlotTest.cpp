/*
 * Checks how a player slot takes, swaps and gives back characters, counts its diamonds and carries
 * its fighter across a scene load. SetRole links both sides: the slot's curRole, and the role's
 * playerIdx and controlledByPlayer. The first role a slot takes stays its initRole, while curRole
 * follows later moves until BackToInitRole. GetPlayer finds the slot of a role, so the tests
 * register slots in main->playersDic as well as creating them.
 */
#include "tests/fighters/role/RoleFixture.h"

#include "fighters/role/Player.h"

#include "engine/scene/SceneManager.h"

namespace Zor {
namespace {

class PlayerSlotTest : public RoleTest {
protected:
    // The map holds plain pointers into slots, so it is emptied before the base class tears the
    // world down and before the slots themselves are freed.
    void TearDown() override {
        main->playersDic.clear();
        RoleTest::TearDown();
    }
    Player* Slot(int idx, bool self) {
        Player* slot = slots.emplace_back(std::make_unique<Player>(idx, self)).get();
        main->playersDic[idx] = slot;
        return slot;
    }

    // Owns the slots. Each Player is allocated on its own, so pointers handed out by Slot stay
    // valid when the vector grows.
    std::vector<std::unique_ptr<Player>> slots;
};

TEST_F(PlayerSlotTest, ASlotTakesAFreeCharacterAndRefusesOneAnotherSlotHolds) {
    Role* fighter = MakeFighter({0, 2, 0});
    Player* first = Slot(1, false);
    Player* second = Slot(2, false);
    std::vector<Player*> starts;
    fighter->StartCtrlByPlayerAction.Add(
        Framework::Callback<Player*>(fighter, [&](Player* p) { starts.push_back(p); }));
    first->SetRole(fighter);
    EXPECT_EQ(first->initRole, fighter);
    EXPECT_EQ(first->curRole, fighter);
    EXPECT_TRUE(fighter->controlledByPlayer);
    EXPECT_EQ(fighter->playerIdx, 1);
    EXPECT_EQ(fighter->GetPlayer(), first);
    EXPECT_EQ(starts, std::vector<Player*>{first});

    // A refused request leaves no trace: the second slot stays empty, the role keeps its first
    // slot, and no further start event is sent.
    second->SetRole(fighter);
    EXPECT_FALSE(second->curRole);
    EXPECT_FALSE(second->initRole);
    EXPECT_EQ(fighter->GetPlayer(), first);
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(PlayerSlotTest, MovingToAnotherCharacterReleasesTheFirstAndKeepsItAsTheSlotsOwn) {
    Role* fighter = MakeFighter({0, 2, 0});
    Role* wolf = MakeFighter({4, 2, 0}, {}, "Wolf");
    wolf->StartHalo();
    ASSERT_TRUE(wolf->halo);
    Player* slot = Slot(1, false);
    slot->SetRole(fighter);
    std::vector<Player*> leaves;
    // Added after the slot took the fighter, so only the move to the wolf can fill the list.
    fighter->LeavePlayerCtrlAction.Add(
        Framework::Callback<Player*>(fighter, [&](Player* p) { leaves.push_back(p); }));
    slot->SetRole(wolf);
    EXPECT_EQ(leaves, std::vector<Player*>{slot}) << "the leaving character still names its old slot";
    EXPECT_FALSE(fighter->controlledByPlayer);
    EXPECT_EQ(fighter->playerIdx, -1);
    EXPECT_EQ(fighter->GetPlayer(), nullptr);
    EXPECT_EQ(slot->initRole, fighter);
    EXPECT_EQ(slot->curRole, wolf);
    EXPECT_FALSE(wolf->halo) << "taking control ends a stun";

    slot->BackToInitRole();
    EXPECT_EQ(slot->curRole, fighter);
    EXPECT_FALSE(wolf->controlledByPlayer);
}

TEST_F(PlayerSlotTest, DiamondsChangeAndResetWithAnEventForEveryRealChange) {
    Role* fighter = MakeFighter({0, 2, 0});
    Player* slot = Slot(1, false);
    std::vector<int> heard;
    slot->DiamonUpdateAction.Add(Framework::Callback<int>(fighter, [&](int c) { heard.push_back(c); }));
    slot->OnGameStart(4);
    slot->ChangeDiamondCount(0);
    EXPECT_TRUE(heard.empty());
    slot->ChangeDiamondCount(2);
    // The change reports 2, the amount added. The reset puts the count back to 4 and reports 4,
    // the restored count, not the difference.
    slot->IntDiamondCount();
    EXPECT_EQ(slot->diamondCount, 4);
    EXPECT_EQ(heard, (std::vector<int>{2, 4}));
}

TEST_F(PlayerSlotTest, TheUsersFighterSurvivesASceneLoadAndTheOthersDoNot) {
    // The main object owns the user's slot, so it has to outlive the load for the last check to
    // read it.
    engine::DontDestroyOnLoad(main->gameObject());
    main->selfBattlePlayer = std::make_unique<Player>(0, true);
    Role* user = MakeFighter({0, 2, 0}, {.realControll = true});
    Role* rival = MakeFighter({3, 2, 0});
    Role* wolf = MakeFighter({6, 2, 0}, {}, "Wolf");
    main->selfBattlePlayer->SetRole(user);
    Slot(1, false)->SetRole(rival);
    // The order matters: the user's fighter was taken first and stays initRole, while the wolf
    // only becomes curRole.
    main->selfBattlePlayer->SetRole(wolf);
    // The load destroys two of these roles. A Ref then tests as false, where a plain pointer would
    // dangle.
    const engine::Ref<Role> userRef(user), rivalRef(rival), wolfRef(wolf);

    engine::SceneManager::LoadScene("PhysicsTestArena");
    Run(3 * kFrame);
    ASSERT_EQ(engine::SceneManager::GetActiveSceneName(), "PhysicsTestArena");
    EXPECT_TRUE(userRef) << "the user's own fighter lives for the whole run";
    EXPECT_FALSE(rivalRef);
    EXPECT_FALSE(wolfRef) << "a character the user's slot only borrowed belongs to its scene";
    EXPECT_EQ(main->selfBattlePlayer->initRole, userRef);
}

} // namespace
} // namespace Zor
