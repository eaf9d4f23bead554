#pragma once

#include "tests/game/road/RoadFixture.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleType.h"
#include "game/MapManager.h"
#include "game/spawning/GameResMng.h"

#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Zor {

// A booted run whose first game (the tutorial's fight) or home visit has started on the shipped road,
// with the characters the spawning manager would make: shipped templates set up as their kind, the
// fighters in player slots and in the spawning manager's lists.
class RulesFixture : public RoadFixture {
protected:
    void TearDown() override {
        // The slots are the test's: the main object must not name them once they go.
        if (Main* main = Main::Instance.get()) {
            main->playersDic.clear();
        }
        slots_.clear();
        RoadFixture::TearDown();
    }

    // Boots and runs to the start of the first game, in the named arena when one is given.
    Main* StartFirstFight(const std::string& arena = {}) {
        Main* main = Boot();
        if (!arena.empty()) {
            main->gm->singleBattleScene = true;
            main->gm->singleSceneName = arena;
        }
        EXPECT_GE(UntilStarted(GameType::NormalFight), 0) << "the first fight never started";
        main->selfBattlePlayer = std::make_unique<Player>(0, true);
        main->playersDic[0] = main->selfBattlePlayer.get();
        return main;
    }
    // From the first fight on to the home island, which has started.
    Main* StartHome() {
        Main* main = StartFirstFight();
        EndGame();
        EXPECT_GE(UntilStarted(GameType::Home), 0) << "home never started";
        return main;
    }

    static GameRuleMng* Rules() { return Main::Instance->gameRuleMng.get(); }
    static GameResMng* Spawning() { return Main::Instance->gameResMng.get(); }

    // A shipped template made a character of that kind and row at the position.
    static Role* MakeRole(const std::string& id, RoleType type, const glm::vec3& at) {
        engine::GameObject* object =
            Main::Instance->resMng->InstantiatePrefab("Assets/ABData/Prefabs/Roles/" + id);
        Role* role = object ? object->GetComponent<Role>() : nullptr;
        if (!role) {
            ADD_FAILURE() << "no shipped template " << id;
            return nullptr;
        }
        role->Init(type, id);
        Place(role, at);
        return role;
    }
    // The user's own fighter, in the user's slot and first in the fighter lists.
    Role* MakeSelf(const glm::vec3& at) {
        Role* role = MakeRole("VuroVir", RoleType::MainPlayer, at);
        if (role) {
            Main::Instance->selfBattlePlayer->SetRole(role);
            Enlist(role);
        }
        return role;
    }
    // A computer opponent in a slot of its own.
    Role* MakeOpponent(const glm::vec3& at) {
        Role* role = MakeRole("VuroVir", RoleType::MainPlayer, at);
        if (role) {
            Player* slot =
                slots_.emplace_back(std::make_unique<Player>(static_cast<int>(slots_.size()) + 1, false))
                    .get();
            Main::Instance->playersDic[slot->playerIdx] = slot;
            slot->SetRole(role);
            Enlist(role);
        }
        return role;
    }
    static Role* MakeRooster(const glm::vec3& at) {
        Role* role = MakeRole("Rooster", RoleType::LitAnimal, at);
        if (role) {
            Spawning()->litAnimals.emplace_back(role);
        }
        return role;
    }
    static Role* MakeWolf(const glm::vec3& at) {
        Role* role = MakeRole("Wolf", RoleType::WildAnimal, at);
        if (role) {
            Spawning()->wildAnimals.emplace_back(role);
        }
        return role;
    }
    // The character's root at that point (the judged position), at rest.
    static void Place(Role* role, const glm::vec3& at) {
        role->apr->SetPosition(at);
        role->apr->SetAllVelocityZero();
    }

private:
    static void Enlist(Role* role) {
        Spawning()->mainRoles.emplace_back(role);
        Spawning()->aliveRoles.emplace_back(role);
    }

    std::vector<std::unique_ptr<Player>> slots_;
};

} // namespace Zor
