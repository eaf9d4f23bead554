/*
 * Drives the diamond counter over a fighter's head through its player: the tests call
 * ChangeDiamondCount and read the outcome from the widget's active flag and its text. They cover
 * which slot shows the counter, how a second gain extends its time, and what happens once the
 * character has died or the holder is destroyed with a countdown still pending.
 */
#include "tests/fighters/visuals/VisualsFixture.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Player.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/MainCamera.h"
#include "screens/battle/RoleTopHolder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

using namespace Zor;

namespace {

// Frames of the fixed step in the counter's 1.5 s.
constexpr int kShowSteps = 75;

// A player slot holding the shipped alpaca, and the diamond counter the role-top screen keeps for it.
class RoleTopHolderTest : public VisualsFixture {
protected:
    // The order matters to the holder, which is built last on a player that already has its role
    // and a widget that already has its text. The user gets slot 0, a computer slot 1.
    void Make(bool user) {
        role = SpawnTemplate({0, 20, 0});
        ASSERT_TRUE(role && role->apr && role->apr->Head);
        player = std::make_unique<Player>(user ? 0 : 1, user);
        player->SetRole(role);
        widget = engine::GameObject::Create("RoleTop");
        widget->AddComponent<engine::RectTransform>();
        engine::GameObject* text = engine::GameObject::Create("Count", widget->transform());
        text->AddComponent<engine::RectTransform>();
        count = text->AddComponent<engine::Text>();
        holder = std::make_unique<RoleTopHolder>(widget, player.get());
    }
    void TearDown() override {
        // The holder works on a raw widget pointer, so it goes before the base fixture tears down.
        holder.reset();
        VisualsFixture::TearDown();
    }
    bool CounterShown() const { return widget->activeSelf(); }

    Role* role = nullptr;
    std::unique_ptr<Player> player;
    engine::GameObject* widget = nullptr;
    engine::Text* count = nullptr;
    std::unique_ptr<RoleTopHolder> holder;
};

TEST_F(RoleTopHolderTest, AComputerSlotsDiamondsNeverShowTheCounter) {
    Make(false);
    EXPECT_FALSE(CounterShown());
    player->ChangeDiamondCount(3);
    Step();
    EXPECT_FALSE(CounterShown());
}

TEST_F(RoleTopHolderTest, ASecondGainKeepsTheCounterUpForTheWholeTimeAfterIt) {
    Make(true);
    // The game's main camera looks along +x.
    main->cameraMng = main->gameObject()->AddComponent<CameraMng>();
    engine::GameObject* rig = engine::GameObject::Create("MainCamera");
    // A quarter turn about y takes the default forward, +z, to +x, which is the direction the
    // widget is later expected to face.
    rig->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    main->cameraMng->mainCamera = rig->AddComponent<MainCamera>();
    ASSERT_FALSE(CounterShown());
    player->ChangeDiamondCount(2);
    ASSERT_TRUE(CounterShown());
    EXPECT_EQ(count->text(), "2");
    // Read with no step since the gain, so the head has not moved from where the counter was
    // placed.
    const glm::vec3 head = role->apr->Head->transform()->position();
    ExpectNear(widget->transform()->position(), head + glm::vec3(0, 2, 0), "over the head");
    ExpectNear(widget->transform()->forward(), glm::vec3(1, 0, 0), "facing along the main camera");

    // 50 steps, then 70 after the second gain: 120 since the first, well past its 75, but 5 short
    // of the second's. The last ten bring that to 80 and the counter goes.
    Step(kShowSteps * 2 / 3);
    player->ChangeDiamondCount(1);
    EXPECT_EQ(count->text(), "3");
    Step(kShowSteps - 5);
    EXPECT_TRUE(CounterShown()) << "past the first gain's time, within the second's";
    Step(10);
    EXPECT_FALSE(CounterShown());
}

TEST_F(RoleTopHolderTest, AfterTheSlotsCharacterDiesTheCounterStaysHidden) {
    Make(true);
    player->ChangeDiamondCount(1);
    ASSERT_TRUE(CounterShown());
    player->OnRoleDead();
    EXPECT_FALSE(CounterShown());
    player->ChangeDiamondCount(1);
    EXPECT_FALSE(CounterShown());
}

TEST_F(RoleTopHolderTest, AHolderGoneBeforeItsCountdownLeavesTheCounterAlone) {
    Make(true);
    player->ChangeDiamondCount(1);
    // The countdown is still pending here. Were it to outlive the holder, the steps below would
    // run it and hide the widget.
    holder.reset();
    Step(kShowSteps + 5);
    EXPECT_TRUE(CounterShown()) << "nothing of the holder runs once it is gone";
    player->ChangeDiamondCount(1);
    // The player now has two diamonds; the text stays at 1 because no holder is left to write it.
    EXPECT_EQ(count->text(), "1");
}

} // namespace
