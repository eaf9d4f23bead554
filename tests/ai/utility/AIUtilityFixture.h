#pragma once

#include "tests/ai/AIFixture.h"

#include "ai/utility/AIUtility.h"
#include "game/spawning/GameResMng.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Zor {

// The first shipped arena with its mesh and a main object, and bare characters of the round whose
// controllers carry a navigation agent where they stand, as after a game start.
class AIUtilityFixture : public AIFixture {
protected:
    void SetUp() override {
        AIFixture::SetUp();
        ASSERT_TRUE(Load("01 - Worlds 1"));
        ASSERT_TRUE(engine::NavMesh::HasMesh());
        main = MakeMain();
        ASSERT_NE(main->mapMng.get(), nullptr);
        ASSERT_NE(main->weaponDB, nullptr);
        main->gameResMng = OnSceneCfg<GameResMng>();
        ASSERT_TRUE(main->gameResMng);
        main->gameResMng->aliveRoles.clear();
    }

    // A character of the round standing on the floor at the position, with its agent there.
    Role* Live(const std::string& name, const glm::vec3& position) {
        Role* role = MakeRole(name, position);
        engine::GameObject* holder = engine::GameObject::Create(name + "navAgent");
        holder->transform()->SetPosition(position);
        role->rAI->navAgent = holder->AddComponent<engine::NavMeshAgent>();
        main->gameResMng->aliveRoles.push_back(role);
        return role;
    }
    std::span<const engine::Ref<Role>> All() const { return main->gameResMng->aliveRoles; }
    static std::vector<Role*> Raw(const std::vector<engine::Ref<Role>>& roles) {
        std::vector<Role*> raw;
        for (const engine::Ref<Role>& role : roles) {
            raw.push_back(role.get());
        }
        return raw;
    }

    Main* main = nullptr;
};

} // namespace Zor
