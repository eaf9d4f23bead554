#pragma once

#include "tests/game/ShippedRunFixture.h"

#include "data/docs/LoadSaveSystem.h"
#include "fighters/bodyparts/BodyPartDatabase.h"
#include "fighters/input/InputMng.h"
#include "fighters/weapons/WeaponManager.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourcesLoader.h"
#include "framework/scenes/PreLoadSceneMgr.h"
#include "data/docs/DocMgr.h"
#include "game/GameConfig.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/config/GameConfigDatabase.h"
#include "game/debug/GM.h"
#include "game/pools/PoolMgrCollection.h"
#include "game/rules/GameRuleMng.h"
#include "services/sdk/SDKMgr.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/ObjectTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace Zor {

// A shipped run with a booting main object that carries every long-lived manager, started the way
// the first scene starts it, and the steps that drive the road of a game.
class RoadFixture : public ShippedRunFixture {
protected:
    // More frames than any road step takes: the logo, a load, matching and its beats.
    static constexpr int kFrameBudget = 60 * 30;

    RoadFixture() : ShippedRunFixture("road") {}

    // The language the start scene's main object sets at each boot (0 Chinese, 1 English).
    static inline int bootLanguage = 0;

    void SetUp() override {
        ShippedRunFixture::SetUp();
        engine::Random::InitState(7);
    }
    void TearDown() override {
        ShippedRunFixture::TearDown();
        bootLanguage = 0;
    }

    // A new run in the same data folder, as after a relaunch.
    static void Restart() {
        ResetWorld();
        ASSERT_TRUE(engine::Physics::LoadSettings("Assets/ABData/Settings/Physics.json"));
    }

    // The main object of the first scene, made inactive so its switches are set before it wakes; with
    // bridge, the publisher bridge is bound to whatever SDK the test registered.
    static Main* Boot(bool bridge = false) {
        engine::GameObject* object = engine::GameObject::Create("Main");
        object->SetActive(false);
        object->AddComponent<Framework::ResourceManager>();
        object->AddComponent<Framework::CountdownHelper>();
        // The debug screen would open at every game start.
        object->AddComponent<GM>()->userGMPanel = false;
        object->AddComponent<WeaponsDatabase>();
        object->AddComponent<BodyPartDatabase>();
        object->AddComponent<WeaponManager>();
        object->AddComponent<InputMng>();
        object->AddComponent<Framework::PreLoadSceneMgr>();
        object->AddComponent<PoolMgrCollection>();
        object->AddComponent<DocMgr>();
        object->AddComponent<CameraMng>();
        object->AddComponent<GameConfigDatabase>();
        // A player who gave consent long ago, on a build without the publisher bridge unless asked.
        auto* hub = object->AddComponent<SDKMgr>();
        hub->usePrivacy = false;
        hub->closeDorvik = !bridge;
        Main* main = object->AddComponent<Main>();
        main->bootGame = true;
        main->languageType = bootLanguage;
        object->SetActive(true);
        return main;
    }

    // Frames until the condition holds; how many it took, or -1 when the budget ran out first.
    static int FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < kFrameBudget; ++i) {
            if (done()) {
                return i;
            }
            Step();
        }
        return done() ? kFrameBudget : -1;
    }
    // Frames until the game of that kind has started in its scene.
    static int UntilStarted(GameType type) {
        return FramesUntil([type] {
            const Main* main = Main::Instance.get();
            return main && main->isStartGame && Main::CurGameType() == type;
        });
    }
    // What the rules will do when the user's own character dies: the game ends, the next kind loads.
    static void EndGame() {
        GameRuleMng* rules = Main::Instance->gameRuleMng.get();
        ASSERT_NE(rules, nullptr) << "the scene " << Main::Instance->curGameConfig->targetSceneName
                                  << " has no rule manager";
        rules->OnSelfDead();
    }

};

} // namespace Zor
