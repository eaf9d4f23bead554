#pragma once

#include "tests/game/road/RoadFixture.h"

#include "data/static/SDNormalFightGener.h"
#include "data/static/SDRole.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "game/spawning/GameResMng.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Zor {

// A booted run whose first fight, the tutorial's, holds only the user's fighter, so that a test can
// start rounds of its own on the shipped tables, templates and arena: a configuration object with a
// fresh rule and spawning manager, made the main object's round and started the way the road starts
// one (spawning Init, then its game start).
class SpawningFixture : public RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        main = Boot();
        ASSERT_TRUE(main->created());
        SetPopulation(false);
        ASSERT_GE(UntilStarted(GameType::NormalFight), 0) << "the first fight never started";
        SetPopulation(true);
    }

    // Opponents, roosters and wolves on or off.
    void SetPopulation(bool on) {
        main->gm->notGenerEnemies = !on;
        main->gm->notUseLitAnimal = !on;
        main->gm->notGenerWild = !on;
    }

    // The user's own fighter.
    Role* Self() const { return main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr; }

    // A round of that type with those spawn points; configure sets the managers up before its Init.
    GameResMng* StartRound(GameType type, const std::vector<glm::vec3>& points,
                           const std::function<void(GameRuleMng&, GameResMng&)>& configure = {}) {
        main->curGameConfig->type = type;
        engine::GameObject* cfg = engine::GameObject::Create("TestCfg");
        rules = cfg->AddComponent<GameRuleMng>();
        GameResMng* spawning = cfg->AddComponent<GameResMng>();
        main->gameRuleMng = rules;
        main->gameResMng = spawning;
        rules->rebirthPointsList = points;
        if (configure) {
            configure(*rules, *spawning);
        }
        spawning->Init();
        spawning->OnGameStart();
        return spawning;
    }

    // The opponents of a round: every fighter but the user's, in creation order.
    static std::vector<Role*> Opponents(const GameResMng& spawning) {
        std::vector<Role*> opponents;
        for (const engine::Ref<Role>& entry : spawning.mainRoles) {
            if (Role* role = entry.get(); role && !role->realControll) {
                opponents.push_back(role);
            }
        }
        return opponents;
    }
    static std::vector<std::string> RoleIds(const std::vector<Role*>& roles) {
        std::vector<std::string> ids;
        for (const Role* role : roles) {
            ids.push_back(role->sdRole ? role->sdRole->id : std::string());
        }
        return ids;
    }

    // The first opponent row, the one a new player's cups match, with that rule, count and roles.
    static void SetFirstRow(int rule, int generateCount, const std::vector<std::string>& roles) {
        StaticData::SDNormalFightGener& row = StaticData::SDNormalFightGener::dataList.front();
        row.generateRule = rule;
        row.generateCount = generateCount;
        row.roles = roles;
        row.litAnimalGenerCount = 0;
        row.wildAnimalGenerCount = 0;
    }

    // The shipped arena's spawn points, in child order, as the rule manager's set-up lists them.
    static std::vector<glm::vec3> ShippedPoints() {
        std::vector<glm::vec3> points;
        engine::GameObject* cfg = engine::GameObject::Find("SceneCfg");
        engine::Transform* parent = cfg ? cfg->transform()->Find("RebirthPoints") : nullptr;
        EXPECT_NE(parent, nullptr) << "the arena has no spawn points";
        if (parent) {
            for (engine::Transform* point : parent->children()) {
                points.push_back(point->position());
            }
        }
        return points;
    }
    static std::vector<glm::vec3> ShippedPoints(size_t count) {
        std::vector<glm::vec3> points = ShippedPoints();
        points.resize(std::min(count, points.size()));
        return points;
    }

    Main* main = nullptr;
    GameRuleMng* rules = nullptr;
};

} // namespace Zor
