#pragma once

#include "tests/game/ShippedRunFixture.h"

#include "ai/controller/RoleAI.h"
#include "data/static/StaticDataLoader.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleType.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "game/Main.h"
#include "game/MapManager.h"
#include "game/spawning/GameResMng.h"

#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Instantiate.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace Zor {

// The first arena with its baked mesh, a bare main object (countdowns, the AI factory) over the
// shipped tables, and shipped fighter templates placed by hand on the arena's ground. Nothing steps
// the characters: a test drives their AI itself and lets frames run only for its countdowns.
class ControllerFixture : public ShippedRunFixture {
protected:
    static constexpr const char* kArena = "01 - Worlds 1";
    // The opponents' row of a middling computer fighter (SDNormalFightAI "Normal").
    static constexpr const char* kFighterRow = "FighterNormal";
    // An open stretch of the arena's ground, west of its walls.
    static constexpr glm::vec3 kWest{-11, 0, -2};

    ControllerFixture() : ShippedRunFixture("ai-ctrl") {}

    void SetUp() override {
        ShippedRunFixture::SetUp();
        engine::Random::InitState(25);
        engine::SceneManager::LoadScene(kArena);
        Frames(1);
        ASSERT_EQ(engine::SceneManager::GetActiveSceneName(), kArena);
        ASSERT_TRUE(engine::NavMesh::HasMesh());
        main = engine::GameObject::Create("Main")->AddComponent<Main>();
        ASSERT_TRUE(Framework::StaticDataLoader::InitStaticData(
            Framework::StaticDataLoader::StartupTableNames(), "Assets/ABData/StaticData/"));
        // The weapon records are built from the weapon table, read only now.
        main->weaponDB->Init();
        engine::GameObject* config = engine::GameObject::Find("SceneCfg");
        ASSERT_NE(config, nullptr);
        main->mapMng = config->GetComponent<MapManager>();
        ASSERT_TRUE(main->mapMng);
        main->mapMng->Init();
        main->gameResMng = config->GetComponent<GameResMng>();
        ASSERT_TRUE(main->gameResMng);
    }

    // A computer fighter of the shipped template, set up from its row, standing in the round, its ground
    // probed.
    Role* Fighter(const glm::vec3& at, const std::string& row = kFighterRow) {
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Roles/VuroVir");
        engine::GameObject* object =
            prefab ? engine::Instantiate(*prefab, at, glm::quat(1, 0, 0, 0)) : nullptr;
        Role* role = object ? object->GetComponent<Role>() : nullptr;
        if (role) {
            role->Init(RoleType::MainPlayer, row);
        }
        if (!role || !role->rAI) {
            ADD_FAILURE() << "no shipped fighter template with an AI controller";
            return nullptr;
        }
        // Landed: the ragdoll is not stepped, so the test says so.
        role->isOnGround = true;
        role->neverOnGround = false;
        main->gameResMng->aliveRoles.push_back(role);
        role->rAI->OnUpdate();
        return role;
    }
    static RoleAI& AI(Role* role) { return *role->rAI; }
    static glm::vec3 Root(const Role* role) { return role->rCurPosRoot->position(); }
    // The seconds and a few frames more: a countdown starts counting on the frame after it is made.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60) + 3); }

    Main* main = nullptr;
};

} // namespace Zor
