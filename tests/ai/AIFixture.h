#pragma once

#include "tests/game/content/ArenaContentFixture.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/MapManager.h"

#include "engine/behavior/BehaviorManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/vec3.hpp>
#include <string>

namespace Zor {

// The opponent AI's checks on the shipped content: a main object with the fighters' managers (weapon
// layers and masks), arena scenes loaded as the road loads them, and bare characters whose controller
// fields a test sets by hand, as perception would.
class AIFixture : public ArenaContentFixture {
protected:
    void SetUp() override {
        ArenaContentFixture::SetUp();
        // Trees tick only when a test asks, as the controller's think does in a battle.
        engine::behavior::BehaviorManager::SetUpdateManual(true);
    }
    void TearDown() override {
        engine::behavior::BehaviorManager::SetUpdateManual(false);
        ArenaContentFixture::TearDown();
    }

    // A main object with only the managers it makes itself; with a loaded arena, its map manager too,
    // set up as a game start sets it up.
    static Main* MakeMain() {
        Main* main = engine::GameObject::Create("Main")->AddComponent<Main>();
        if (MapManager* map = OnSceneCfg<MapManager>()) {
            map->Init();
            main->mapMng = map;
        }
        return main;
    }
    // A character standing on the ground at the position, with a controller whose ground point is
    // there; nothing else of a fighter.
    static Role* MakeRole(const std::string& name, const glm::vec3& position) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        Role* role = object->AddComponent<Role>();
        RoleAI* ai = object->AddComponent<RoleAI>();
        role->rAI = ai;
        ai->role = role;
        ai->navPosition = position;
        role->isOnGround = true;
        role->neverOnGround = false;
        return role;
    }
};

} // namespace Zor
