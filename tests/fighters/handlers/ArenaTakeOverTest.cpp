#include "tests/fighters/templates/TemplateFixture.h"

#include "ai/controller/RoleAI.h"
#include "data/static/SDWildAnimal.h"
#include "fighters/role/Player.h"

using namespace Zor;

namespace {

class ArenaTakeOverTest : public TemplateFixture {};

// In the shipped arena: the user's hits stun the wolf, and the user's fighter walked up against it takes
// it over through the touch of its pick-up trigger, which slips from bone to bone as the two jostle.
TEST_F(ArenaTakeOverTest, TheUserStunsTheWolfAndTakesItOverByStandingAgainstIt) {
    Role* user = StartArena();
    ASSERT_NE(user, nullptr);
    Role* wolf = Character("Wolf");
    ASSERT_NE(wolf, nullptr);
    const auto* row = StaticData::SDWildAnimal::GetData("Wolf");
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < row->hitHaloCount; ++i) {
        AttackInfo hit;
        hit.attacker = user;
        hit.victim = wolf;
        hit.hitObjType = HitObjType::Weapon;
        ASSERT_TRUE(wolf->CanBeHit(user));
        wolf->OnBeHit(hit, true);
    }
    ASSERT_TRUE(wolf->halo);
    EXPECT_EQ(wolf->rAI->aiAction, RoleAIAction::Halo);

    // The user walks into the wolf from its west and keeps pushing against it.
    const glm::vec3 west = RootPosition(*wolf) - glm::vec3(3, 0, 0);
    user->apr->SetPosition({west.x, RootPosition(*user).y, west.z});
    Step(10);
    Player& slot = *Main::Instance->selfBattlePlayer;
    engine::Input::InjectKey(engine::KeyCode::D, true);
    for (int i = 0; i < 150 && slot.curRole.get() != wolf; ++i) {
        Step();
    }
    engine::Input::InjectKey(engine::KeyCode::D, false);
    EXPECT_EQ(slot.curRole.get(), wolf) << "the touch lasted the wait";
    EXPECT_FALSE(user->gameObject()->activeSelf());
}

} // namespace
