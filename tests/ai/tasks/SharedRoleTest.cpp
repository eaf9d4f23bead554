#include "tests/ai/AIFixture.h"

#include "ai/tasks/SharedRole.h"
#include "ai/tasks/SharedRoleList.h"

#include "engine/behavior/SharedVariableRegistry.h"

namespace Zor {
namespace {

using SharedRoleTest = AIFixture;

// A tree asset can only start the character variables empty; the game fills them at run time, and the
// debug dump names the characters' objects.
TEST_F(SharedRoleTest, CharacterVariablesStartEmptyAndNameTheirCharacters) {
    SharedRole one;
    std::string error;
    EXPECT_TRUE(one.ReadValue(nullptr, error));
    EXPECT_FALSE(one.ReadValue("Fighter", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(one.ToString(), "null");
    Role* fighter = MakeRole("Fighter", glm::vec3(0));
    one.Value = fighter;
    EXPECT_EQ(one.ToString(), "Fighter");

    SharedRoleList list;
    EXPECT_TRUE(list.ReadValue(nlohmann::json::array(), error));
    EXPECT_FALSE(list.ReadValue(nlohmann::json::array({1}), error));
    EXPECT_EQ(list.ToString(), "null");
    list.Value = {fighter, MakeRole("Rival", glm::vec3(1))};
    EXPECT_EQ(list.ToString(), "[Fighter, Rival]");

    EXPECT_NE(engine::behavior::SharedVariableRegistry::Create("SharedRole"), nullptr);
    EXPECT_NE(engine::behavior::SharedVariableRegistry::Create("SharedRoleList"), nullptr);
}

} // namespace
} // namespace Zor
