#pragma once

#include "tests/fighters/FighterFixture.h"

#include "ai/controller/RoleAI.h"
#include "data/static/StaticDataLoader.h"
#include "fighters/role/Player.h"
#include "fighters/role/handlers/BaseRoleHandler.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/events/EventMgr.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/IUIHandler.h"
#include "framework/screens/UIMgr.h"
#include "game/GameConfig.h"
#include "game/MapManager.h"

#include "engine/physics/Collider.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The ring screen's opens and closes, and what it was opened with.
class RingHandler : public Framework::IUIHandler {
public:
    void OnShow(const Data& data) override {
        ++opens;
        seconds = data.size() > 1 ? std::any_cast<float>(data[1]) : 0;
        shown = true;
    }
    void OnClose() override {
        ++closes;
        shown = false;
    }

    int opens = 0;
    int closes = 0;
    bool shown = false;
    float seconds = 0;
};

// An arena battle on the ground of a circle arena, with the event bus, the ring screen, the user's slot
// and one computer slot, and the shipped templates set up as their kinds.
class HandlerFixture : public FighterFixture {
protected:
    static constexpr int kComputerIdx = 1;

    void SetUp() override {
        FighterFixture::SetUp();
        LoadTables(Framework::StaticDataLoader::StartupTableNames());
        main = MakeMain();
        main->weaponDB->Init();
        config.type = Zor::GameType::NormalFight;
        main->curGameConfig = &config;
        main->eventMgr = std::make_unique<Framework::EventMgr>();
        Framework::UIController::TemplateLoader loader;
        loader.load = [](const std::string&) { return engine::GameObject::Create("Ring"); };
        main->uiMgr = std::make_unique<Framework::UIMgr>(loader);
        main->uiMgr->RegisterUI(Framework::CircleTipsUI, 0, 0, "Ring", std::make_unique<RingHandler>());
        ring = main->uiMgr->GetUIHandler<RingHandler>(Framework::CircleTipsUI);
        engine::GameObject* map = engine::GameObject::Create("Map");
        auto* edge = map->AddComponent<Zor::MapManager>();
        edge->centerPoint = map->transform();
        edge->UpdateCirlce(glm::vec3(0.0f), 10);
        main->mapMng = edge;
        main->selfBattlePlayer = std::make_unique<Zor::Player>(0, true);
        computer = std::make_unique<Zor::Player>(kComputerIdx, false);
        main->playersDic[0] = main->selfBattlePlayer.get();
        main->playersDic[kComputerIdx] = computer.get();
        Ground(0);
    }
    void TearDown() override {
        main->playersDic.clear();
        main->curGameConfig = nullptr;
        FighterFixture::TearDown();
    }

    // A shipped template set up as its kind, with an AI controller for the test to steer.
    static Zor::Role* Spawn(const std::string& name, Zor::RoleType type, const glm::vec3& position) {
        Zor::Role* role = SpawnShipped(name, type, position);
        if (role && !role->rAI) {
            ADD_FAILURE() << "the template " << name << " has no AI controller";
        }
        return role;
    }
    // The shipped fighter held by the slot.
    static Zor::Role* SpawnFighter(Zor::Player& slot, const glm::vec3& position) {
        Zor::Role* role = Spawn("VuroVir", Zor::RoleType::MainPlayer, position);
        slot.SetRole(role);
        return role;
    }
    Zor::Player& self() { return *main->selfBattlePlayer; }
    static void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kStep))); }
    // The countdown runs: registered before the last pass and not ended.
    static bool IsLive(int idx) {
        const auto data = idx == -1 ? nullptr : Zor::Main::Countdowns()->GetData(idx);
        return data && !data->isEnd;
    }
    // A weapon hit of the attacker on the victim that ends at once, so the next can follow.
    static Zor::AttackInfo Hit(Zor::Role* attacker, Zor::Role* victim, float force = 100) {
        Zor::AttackInfo info;
        info.attacker = attacker;
        info.victim = victim;
        info.hitObjType = Zor::HitObjType::Weapon;
        info.hitForce = force;
        return info;
    }

    Zor::Main* main = nullptr;
    Zor::GameConfig config;
    RingHandler* ring = nullptr;
    std::unique_ptr<Zor::Player> computer;
};
