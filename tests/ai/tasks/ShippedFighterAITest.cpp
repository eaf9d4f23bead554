#include "tests/ai/AIFixture.h"

#include "ai/controller/RoleAIType.h"
#include "data/static/SDMatch.h"
#include "data/static/SDNormalFightAI.h"
#include "data/static/SDNormalFightGener.h"
#include "data/static/SDRole.h"

#include "engine/assets/Assets.h"
#include "engine/behavior/BehaviorTree.h"
#include "engine/serial/Instantiate.h"

#include <set>

namespace Zor {
namespace {

using ShippedFighterAITest = AIFixture;

// Fighters, roosters and wolves all think through a tree component, with or without a tree asset.
TEST_F(ShippedFighterAITest, EveryCharacterTemplateCarriesATree) {
    for (const char* name : {"VuroVir", "Rooster", "Wolf"}) {
        SCOPED_TRACE(name);
        auto prefab = engine::Assets::LoadPrefab(std::string("Assets/ABData/Prefabs/Roles/") + name);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* object = engine::Instantiate(*prefab, glm::vec3(0), glm::quat(1, 0, 0, 0));
        ASSERT_NE(object, nullptr);
        EXPECT_NE(object->GetComponent<engine::behavior::BehaviorTree>(), nullptr);
        EXPECT_NE(object->GetComponent<RoleAI>(), nullptr);
    }
}

// Every computer fighter a battle or a match can bring has its character row and, for a fighting AI,
// the row of how it thinks.
TEST_F(ShippedFighterAITest, EveryFighterOfEveryLevelHasItsAIRow) {
    LoadTables({"SDRole", "SDNormalFightAI", "SDNormalFightGener", "SDMatch"});
    std::set<std::string> fighters;
    for (const auto& level : StaticData::SDNormalFightGener::dataList) {
        fighters.insert(level.roles.begin(), level.roles.end());
    }
    for (const auto& match : StaticData::SDMatch::dataList) {
        fighters.insert(match.aiId);
    }
    ASSERT_FALSE(fighters.empty());
    for (const std::string& id : fighters) {
        SCOPED_TRACE(id);
        const StaticData::SDRole* role = StaticData::SDRole::GetData(id);
        ASSERT_NE(role, nullptr);
        EXPECT_EQ(static_cast<RoleAIType>(role->aiType), RoleAIType::NormalFight);
        EXPECT_NE(StaticData::SDNormalFightAI::GetData(role->aiID), nullptr) << role->aiID;
    }
}

} // namespace
} // namespace Zor
