/*
 * Checks that the GM component takes its debug switches and tuning values from scene data, and
 * what it holds when the scene gives none. Each test hands LoadGM a JSON object of fields, which
 * is wrapped in a one-object scene, built into the active scene and read back as a component. A
 * single table of switches drives both tests, so a row added there is checked for its default and
 * for being read.
 */
#include "game/debug/GM.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/ObjectTree.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Zor {
namespace {

// The on-off switches that a new component leaves off, by their names in the scene data.
const struct {
    const char* name;
    // A pointer to member, so one loop can read every switch in the table from whichever GM
    // instance a test has loaded.
    bool GM::*field;
} kOffSwitches[] = {
    {"aiClose", &GM::aiClose},
    {"selfCantAtk", &GM::selfCantAtk},
    {"closeBattleUI", &GM::closeBattleUI},
    {"singleBattleScene", &GM::singleBattleScene},
    {"noSelfInBattle", &GM::noSelfInBattle},
    {"unlockAll", &GM::unlockAll},
    {"noAds", &GM::noAds},
    {"closeBonusCoin", &GM::closeBonusCoin},
    {"notUseLitAnimal", &GM::notUseLitAnimal},
    {"notGenerEnemies", &GM::notGenerEnemies},
    {"notGenerWild", &GM::notGenerWild},
    {"useShrinkCircle", &GM::useShrinkCircle},
    {"notGenerMapItem", &GM::notGenerMapItem},
    {"energyPercentUp", &GM::energyPercentUp},
    {"noRealNameAuth", &GM::noRealNameAuth},
    {"tobounceEveryMatch", &GM::tobounceEveryMatch},
    {"mutliPlayer", &GM::mutliPlayer},
    {"multiCamera", &GM::multiCamera},
    {"recordBigMove", &GM::recordBigMove},
};

// The switches of a main object whose scene file gives its GM component these fields.
class GMTest : public ::testing::Test {
protected:
    // Scenes are built into the global runtime, so it is cleared on both sides of a test. The GM
    // pointer a test gets is therefore good only until TearDown.
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    // Taken by value because the type entry is added to it; the caller's fields stay as they were.
    static const GM* LoadGM(nlohmann::json component) {
        component["type"] = "GM";
        const nlohmann::json scene = {{"objects", {{{"name", "Main"}, {"components", {component}}}}}};
        if (!engine::ObjectTree::BuildScene(scene, engine::Runtime::Get().activeScene(), "GMTest")) {
            // A failed build and a missing object or component all come back as null, so callers
            // assert on the result before using it.
            return nullptr;
        }
        const engine::GameObject* main = engine::GameObject::Find("Main");
        return main ? main->GetComponent<GM>() : nullptr;
    }
};

TEST_F(GMTest, WithNothingSetOnlyTheDebugScreenIsOnAndNoTuningOverrides) {
    const GM* gm = LoadGM(nlohmann::json::object());
    ASSERT_NE(gm, nullptr);
    for (const auto& off : kOffSwitches) {
        // The member access binds tighter than ->*, so off.field is read first and then applied to
        // gm.
        EXPECT_FALSE(gm->*off.field) << off.name;
    }
    EXPECT_TRUE(gm->userGMPanel);
    EXPECT_TRUE(gm->singleSceneName.empty());
    EXPECT_TRUE(gm->roledata.empty());
    // -1 stands for no override in these three values, so the other test sets them to something
    // else.
    EXPECT_EQ(gm->homeEatCoinHrzSpeed, -1);
    EXPECT_EQ(gm->homeEatCoinVtcSpeed, -1);
    EXPECT_EQ(gm->aprConiVal, -1);
}

TEST_F(GMTest, EverySwitchTheSceneSetsIsRead) {
    nlohmann::json fields = {
        {"userGMPanel", false},
        {"singleSceneName", "ArenaB"},
        {"homeEatCoinHrzSpeed", 12},
        {"homeEatCoinVtcSpeed", 7},
        {"aprConiVal", 0.25},
        {"roledata", {{{"roleID", "VuroVir"}, {"cameraLayer", 0}}, {{"roleID", "Wolf"}, {"cameraLayer", 3}}}},
    };
    // Sets each switch to the opposite of its default, so one whose name is not read from the
    // scene stays off and fails below.
    for (const auto& on : kOffSwitches) {
        fields[on.name] = true;
    }
    const GM* gm = LoadGM(fields);
    ASSERT_NE(gm, nullptr);
    for (const auto& on : kOffSwitches) {
        EXPECT_TRUE(gm->*on.field) << on.name;
    }
    EXPECT_FALSE(gm->userGMPanel) << "how a shipped scene turns the debug screen off";
    EXPECT_EQ(gm->singleSceneName, "ArenaB");
    EXPECT_EQ(gm->homeEatCoinHrzSpeed, 12);
    EXPECT_EQ(gm->homeEatCoinVtcSpeed, 7);
    EXPECT_FLOAT_EQ(gm->aprConiVal, 0.25f);
    // Stops the test before the second entry is indexed if the list came back short.
    ASSERT_EQ(gm->roledata.size(), 2u);
    // Checking the last entry shows that the list is read past its first element and keeps its
    // order.
    EXPECT_EQ(gm->roledata[1].roleID, "Wolf");
    EXPECT_EQ(gm->roledata[1].cameraLayer, 3);
}

} // namespace
} // namespace Zor
