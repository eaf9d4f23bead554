#pragma once

#include "tests/game/road/RoadFixture.h"

#include "data/static/SDGameRule.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/events/EventMgr.h"
#include "game/Const.h"
#include "game/coinround/BonusCoinGameInitPlus.h"
#include "game/coinround/BonusPushObj.h"
#include "game/coinround/CoinPusherPlus.h"
#include "game/coinround/GRBattleCoinPlus.h"
#include "game/coinround/PlayerBonusCoinHandler.h"
#include "game/coinround/RoleBonusCoinPlus.h"
#include "game/pools/BattleCoinPoolObj.h"
#include "game/spawning/GameResMng.h"

#include "engine/assets/Assets.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Instantiate.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace Zor {

// Stands in for the rule and spawning managers of the round, which drive the coin round's plug-in
// and the characters every frame and physics step.
class CoinRoundDriver : public engine::Behaviour {
public:
    void Update() override { Step(&GRBattleCoinPlus::OnUpdate, &Role::OnUpdate); }
    void FixedUpdate() override { Step(&GRBattleCoinPlus::OnFixedUpdate, &Role::OnFixedUpdate); }

    std::vector<engine::Ref<Role>> roles;

private:
    void Step(void (GRBattleCoinPlus::*round)(), void (Role::*character)()) {
        if (GRBattleCoinPlus* plus = GRBattleCoinPlus::Current()) {
            (plus->*round)();
        }
        for (const engine::Ref<Role>& role : roles) {
            if (Role* held = role.get()) {
                (held->*character)();
            }
        }
    }
};

// The road run from the first fight to a coin round in the shipped scene "03 - Bonus Coin", with the
// coin round's plug-in initialised and its pools filled as the rule manager and the round's
// initialisation do it, and what the events of the bus report.
class CoinRoundFixture : public RoadFixture {
protected:
    static constexpr const char* kScene = "03 - Bonus Coin";

    void SetUp() override {
        RoadFixture::SetUp();
        main = Boot();
        ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
        main->selfBattlePlayer = std::make_unique<Player>(0, true);
        main->curGameConfig->nextType = GameType::BonusCoin;
        EndGame();
        ASSERT_GE(UntilStarted(GameType::BonusCoin), 0);
        ASSERT_EQ(main->curGameConfig->targetSceneName, kScene);
        rules = main->gameRuleMng.get();
        ASSERT_NE(rules, nullptr);
        plus = rules->gameObject()->GetComponent<GRBattleCoinPlus>();
        ASSERT_NE(plus, nullptr) << "the coin-round scene's rule manager has no coin-round plug-in";
        rules->battleCoinPlus = plus;
        rules->sdGameRule = StaticData::SDGameRule::GetData("BonusCoin");
        ASSERT_NE(rules->sdGameRule, nullptr);
        plus->Init();
        BonusCoinGameInitPlus initPlus;
        const engine::Coroutine preload = main->StartCoroutine(initPlus.PostInit());
        ASSERT_GE(FramesUntil([&preload] { return !preload.IsRunning(); }), 0) << "the preload never ended";
        driver = rules->gameObject()->AddComponent<CoinRoundDriver>();
        ListenToEvents();
    }

    // The user's slot takes a coin fighter of the shipped template, dropped in at the first spawn
    // point; the round has not started yet.
    Role* SpawnUser() { return Spawn(main->selfBattlePlayer.get()); }
    // A computer slot with its own coin fighter.
    Role* SpawnOpponent(int idx) {
        opponents.push_back(std::make_unique<Player>(idx, false));
        return Spawn(opponents.back().get());
    }
    Role* Spawn(Player* slot) {
        const std::vector<glm::vec3> points = SpawnPoints();
        const glm::vec3 at = points.empty() ? glm::vec3(0, 1, 0)
                                            : points[static_cast<size_t>(slot->playerIdx) % points.size()];
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Roles/VuroVir");
        EXPECT_NE(prefab, nullptr);
        if (!prefab) {
            return nullptr;
        }
        engine::GameObject* object =
            engine::Instantiate(*prefab, at + glm::vec3(0, 1.5f, 0), glm::quat(1, 0, 0, 0));
        Role* role = object->GetComponent<Role>();
        role->Init(RoleType::MainPlayer, "CoinFighter");
        main->playersDic[slot->playerIdx] = slot;
        slot->SetRole(role);
        slot->OnGameStart(0);
        role->OnGameStart();
        driver->roles.push_back(role);
        main->gameResMng->aliveRoles.push_back(role);
        return role;
    }
    std::vector<glm::vec3> SpawnPoints() const {
        std::vector<glm::vec3> points;
        engine::Transform* parent = rules->transform()->Find("RebirthPoints");
        for (int i = 0; parent && i < parent->childCount(); ++i) {
            points.push_back(parent->GetChild(i)->position());
        }
        return points;
    }
    // Frames until every given character has landed.
    static bool Land(const std::vector<Role*>& roles) {
        return FramesUntil([&roles] {
                   return std::none_of(roles.begin(), roles.end(),
                                       [](const Role* r) { return r->isLeafing; });
               }) >= 0;
    }

    // The coins in play that are still on the arena.
    std::vector<BonusPushObj*> CoinsInPlay() const {
        std::vector<BonusPushObj*> coins;
        for (const auto& [idx, entry] : plus->battleCoinsDic) {
            engine::GameObject* object = entry->obj.get();
            if (BonusPushObj* coin = object ? object->GetComponent<BonusPushObj>() : nullptr) {
                coins.push_back(coin);
            }
        }
        return coins;
    }
    // A coin of that kind put in play at the position, at rest, as a spout puts one.
    BonusPushObj* PutCoin(size_t kind, const glm::vec3& position) {
        const BattleCoinData& data = plus->generCoinDatasList.at(kind);
        std::shared_ptr<BattleCoinPoolObj> entry =
            main->poolMgrCollection->SpawnBattleCoin(data.key, data.prefab.get());
        engine::GameObject* object = entry->obj.get();
        BonusPushObj* coin = object->GetComponent<BonusPushObj>();
        coin->Init(glm::vec3(0), 0);
        object->transform()->SetPosition(position);
        object->SetActive(true);
        plus->OnGenerBattleCoin(entry);
        return coin;
    }
    // Moves a coin at once, body and all.
    static void MoveCoin(BonusPushObj* coin, const glm::vec3& position) {
        coin->transform()->SetPosition(position);
        if (engine::Rigidbody* body = coin->rigid.get()) {
            body->SetPosition(position);
            body->SetVelocity(glm::vec3(0));
        }
    }

    void ListenToEvents() {
        secondsLeft.clear();
        secondTimes.clear();
        battleEnds = 0;
        selfCoinEvents = 0;
        selfDiamondEvents = 0;
        Framework::EventMgr& bus = *main->eventMgr;
        bus.RegisterAction<float>(Const::bonusCoinTimerUpdate, Framework::Callback<float>([this](float left) {
                                      secondsLeft.push_back(left);
                                      secondTimes.push_back(engine::Time::time());
                                  }));
        bus.RegisterAction<>(Const::bonusCoinBattleEnd, Framework::Callback<>([this] {
                                 ++battleEnds;
                                 battleEndTime = engine::Time::time();
                             }));
        bus.RegisterAction<>(Const::selfEatBonusCoin, Framework::Callback<>([this] { ++selfCoinEvents; }));
        bus.RegisterAction<>(Const::selfEatBonusDiamond,
                             Framework::Callback<>([this] { ++selfDiamondEvents; }));
    }

    Main* main = nullptr;
    GameRuleMng* rules = nullptr;
    GRBattleCoinPlus* plus = nullptr;
    CoinRoundDriver* driver = nullptr;
    std::vector<std::unique_ptr<Player>> opponents;
    std::vector<float> secondsLeft;
    std::vector<float> secondTimes;
    int battleEnds = 0;
    float battleEndTime = -1;
    int selfCoinEvents = 0;
    int selfDiamondEvents = 0;
};

} // namespace Zor
