#include "fighters/input/RoleInput.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/GodHand.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleBottom.h"
#include "framework/resources/ResourcesLoader.h"
#include "game/GameConfig.h"
#include "game/Main.h"
#include "game/MapManager.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Zor {
namespace {

constexpr float kFrame = 1.0f / 60;

// The shipped fighter arena with the shipped alpaca, rooster and wolf templates, set up and stepped
// by the arena's driver; then an arena battle under way, the computer characters steered through
// their move input as the AI steers them.
class ShippedArenaRoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(engine::Application::Init(std::filesystem::canonical("/proc/self/exe"), folder));
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        ASSERT_TRUE(engine::Physics::LoadSettings("Assets/ABData/Settings/Physics.json"));
        engine::SceneManager::LoadScene("FighterTestArena");
        Frames(2);
        for (const char* name : {"Fighter", "Rooster", "Wolf"}) {
            engine::GameObject* object = engine::GameObject::Find(name);
            ASSERT_NE(object, nullptr) << name;
            roles.push_back(object->GetComponent<Role>());
            ASSERT_NE(roles.back(), nullptr) << name;
        }
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        engine::LayerMask::ResetNames();
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(nullptr);
        std::filesystem::remove_all(folder);
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }
    void StartBattle() {
        config.type = GameType::NormalFight;
        Main::Instance->curGameConfig = &config;
        Main::Instance->isStartGame = true;
        for (Role* role : roles) {
            role->rInput->OnGameStart();
            role->apr->OnGameStart();
        }
    }
    static std::vector<GodHand*> Hands() {
        std::vector<GodHand*> hands;
        for (engine::GameObject* object : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
            if (GodHand* hand = object->GetComponent<GodHand>()) {
                hands.push_back(hand);
            }
        }
        return hands;
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vurovir-arena-role-" + std::to_string(::getpid()));
    GameConfig config;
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
    Frames(60);
    Role* rooster = roles[1];
    rooster->rInput->SetOuterInput(1, 0);
    for (int frame = 0; frame < 600 && rooster->rCurPosRoot->position().x < 10.5f; ++frame) {
        Frames(1);
    }
    rooster->rInput->SetOuterInput(0, 0);
    ASSERT_GE(rooster->rCurPosRoot->position().x, 10.5f) << "the rooster reached the edge";
    Frames(60);
    EXPECT_TRUE(Hands().empty());
    Frames(80);
    EXPECT_LT(std::abs(Main::Instance->mapMng->GetMinEdgeDistance(rooster->rCurPosRoot->position())), 1.65f);
    ASSERT_EQ(Hands().size(), 1u);
    EXPECT_EQ(Hands()[0]->targetRole(), rooster);
    EXPECT_EQ(Hands()[0]->type, GodHandType::addFroce);
    Frames(180);
    EXPECT_EQ(Hands().size(), 1u) << "one hand at a time";
}

TEST_F(ShippedArenaRoleTest, AWolfPushingIntoAWallGetsALiftingHand) {
    StartBattle();
    Frames(60);
    Role* wolf = roles[2];
    wolf->rInput->SetOuterInput(0, 1);
    Frames(150);
    EXPECT_GT(wolf->rCurPosRoot->position().z, 7) << "the wolf walked up to the wall";
    Frames(150);
    ASSERT_EQ(Hands().size(), 1u);
    EXPECT_EQ(Hands()[0]->targetRole(), wolf);
    EXPECT_EQ(Hands()[0]->type, GodHandType::moveUp);
}

} // namespace
} // namespace Zor
