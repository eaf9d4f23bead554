/*
 * Places pooled diamonds near two landed fighters of the arena, moves each fighter onto its
 * diamond and checks that the diamond is eaten and the fighter's slot counts one more. The user
 * and the rival go through the same steps, so collecting is not tied to the user.
 */
#include "tests/fighters/ArenaLanding.h"
#include "tests/fighters/role/RoleFixture.h"

#include "fighters/items/Diamond.h"
#include "fighters/role/Player.h"
#include "game/pools/DiamondPoolObj.h"
#include "game/pools/PoolMgrCollection.h"

#include <memory>

namespace Zor {
namespace {

// The shipped fighter test arena with every character landed.
class ArenaPickUpTest : public ShippedRunTest {
protected:
    void SetUp() override {
        ShippedRunTest::SetUp();
        ASSERT_TRUE(LoadLandedArena([] { Run(kFrame); }));
    }
    void TearDown() override {
        // Done while the scene still exists, so no pool entry outlives its diamond into the next
        // test.
        PoolMgrCollection::diamondPoolMgr.Clear();
        ShippedRunTest::TearDown();
    }
};

TEST_F(ArenaPickUpTest, FightersOfTheArenaCollectTheDiamondsTheyStepOn) {
    Role* user = Main::Instance->selfBattlePlayer->curRole.get();
    Role* rival = engine::GameObject::Find("FighterEasy")->GetComponent<Role>();
    ASSERT_TRUE(user && rival);
    for (Role* role : {user, rival}) {
        SCOPED_TRACE(role->gameObject()->name);
        Player* slot = role->GetPlayer();
        ASSERT_NE(slot, nullptr);
        // The check is relative to this count, so a slot need not start at zero.
        const int before = slot->diamondCount;
        const std::shared_ptr<DiamondPoolObj> entry = PoolMgrCollection::diamondPoolMgr.Spawn();
        ASSERT_TRUE(entry && entry->diamond);
        Diamond* diamond = entry->diamond.get();
        const glm::vec3 root = role->rCurPosRoot->position();
        diamond->transform()->SetPosition({root.x + 4, 0, root.z});
        Run(0.2f);
        EXPECT_EQ(slot->diamondCount, before) << "four units off it lies untouched";
        // The fighter moves, not the diamond: its ragdoll is shifted 4 units along x at the height
        // it had.
        role->apr->SetPosition({root.x + 4, root.y, root.z});
        Run(0.2f);
        EXPECT_TRUE(diamond->Eaten);
        EXPECT_EQ(slot->diamondCount, before + 1);
    }
}

} // namespace
} // namespace Zor
