#include "tests/ai/controller/ControllerFixture.h"

#include "ai/animals/WildAnimalAI.h"
#include "game/debug/GM.h"

#include "tests/engine/core/LogCapture.h"

namespace Zor {
namespace {

using RoleAIHaloTest = ControllerFixture;

// A stunned wolf can be seized only while its intention is Halo. Its own handler sets that; a wolf left
// without one, by the AI switch or by a missing tuning row, still takes it from the stun, and drops it
// when the stun ends.
TEST_F(RoleAIHaloTest, AStunnedWolfShowsItsStunWithOrWithoutItsOwnHandler) {
    struct Case {
        const char* name;
        bool aiClose;
        const char* aiID;
        bool handler;
    };
    const Case cases[] = {
        {"its own AI", false, "Wolf", true},
        {"the AI switched off", true, "Wolf", false},
        {"no tuning row", false, "NoSuchWolf", false},
    };
    auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Roles/Wolf");
    ASSERT_TRUE(prefab);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main->gm->aiClose = c.aiClose;
        engine::GameObject* object = engine::Instantiate(*prefab, kWest, glm::quat(1, 0, 0, 0));
        Role* wolf = object->GetComponent<Role>();
        ASSERT_TRUE(wolf);
        LogCapture log;
        wolf->Init(RoleType::WildAnimal, "Wolf");
        ASSERT_TRUE(wolf->rAI);
        wolf->rAI->Init(wolf, RoleAIType::WildAnimal, c.aiID);
        EXPECT_EQ(dynamic_cast<WildAnimalAI*>(wolf->rAI->curHandler.get()) != nullptr, c.handler);
        EXPECT_EQ(log.Contains("no SDWildAnimalAI row"), std::string(c.aiID) != "Wolf");

        wolf->StartHalo();
        EXPECT_EQ(wolf->rAI->aiAction, RoleAIAction::Halo);
        wolf->EndHalo({});
        EXPECT_NE(wolf->rAI->aiAction, RoleAIAction::Halo);
        // Set up again, as when a rider gives the wolf back, it still shows its next stun.
        wolf->rAI->Init(wolf, RoleAIType::WildAnimal, c.aiID);
        wolf->StartHalo();
        EXPECT_EQ(wolf->rAI->aiAction, RoleAIAction::Halo);
        wolf->EndHalo({});
        engine::Runtime::Get().DestroyNow(object);
    }
}

} // namespace
} // namespace Zor
