#pragma once

#include "tests/game/road/RoadFixture.h"

#include "data/static/SDGameRule.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/events/EventMgr.h"
#include "game/Const.h"
#include "game/coinround/BonusPushObj.h"
#include "game/coinround/CoinPusherPlus.h"
#include "game/coinround/GRBattleCoinPlus.h"
#include "game/coinround/PlayerBonusCoinHandler.h"
#include "game/coinround/RoleBonusCoinPlus.h"
#include "game/pools/BattleCoinPoolObj.h"
#include "game/spawning/GameResMng.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Zor {

// The road run from the first fight to a coin round in the shipped scene "03 - Bonus Coin", up to the
// frame in which the rule manager starts the round: its managers have set it up, preloaded its coins
// and made its characters. What the events of the bus report is noted from the boot on.
class CoinRoundFixture : public RoadFixture {
protected:
    static constexpr const char* kScene = "03 - Bonus Coin";

    void SetUp() override {
        RoadFixture::SetUp();
        main = Boot();
        // The bus lives on the main object, so listening from the boot on hears the round's first report.
        ListenToEvents();
        ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
        BeforeCoinRound();
        main->curGameConfig->nextType = GameType::BonusCoin;
        EndGame();
        ASSERT_GE(FramesUntil(RoundStarted), 0) << "the coin round never started";
        // Time moves only between frames: this is the time of the frame the round started in.
        start = engine::Time::time();
        ASSERT_EQ(main->curGameConfig->targetSceneName, kScene);
        rules = main->gameRuleMng.get();
        spawning = main->gameResMng.get();
        ASSERT_NE(spawning, nullptr);
        plus = rules->gameObject()->GetComponent<GRBattleCoinPlus>();
        ASSERT_NE(plus, nullptr) << "the coin-round scene's rule manager has no coin-round plug-in";
        ASSERT_EQ(rules->battleCoinPlus.get(), plus) << "the rule manager did not take its plug-in";
        ASSERT_NE(rules->sdGameRule, nullptr);
        ASSERT_EQ(rules->sdGameRule, StaticData::SDGameRule::GetData("BonusCoin"));
        ASSERT_EQ(plus->curPreloadCoinIdx, static_cast<int32_t>(plus->generCoinDatasList.size()))
            << "the round started before its coins were preloaded";
        ASSERT_NE(main->selfBattlePlayer, nullptr);
        user = main->selfBattlePlayer->curRole.get();
        ASSERT_NE(user, nullptr) << "the user has no fighter in the coin round";
    }

    // Runs in the first fight, before the coin round loads.
    virtual void BeforeCoinRound() {}

    // The rule manager of the coin round, once loaded and set up, has started the game.
    static bool RoundStarted() {
        const Main* main = Main::Instance.get();
        const GameRuleMng* rules = main ? main->gameRuleMng.get() : nullptr;
        return main && Main::CurGameType() == GameType::BonusCoin && !main->loadingScene && !main->initScene &&
               rules && rules->gameStart;
    }
    // Seconds since the round started.
    float Since() const { return engine::Time::time() - start; }
    // Frames until that many seconds have passed since the start.
    void RunTo(float seconds) {
        ASSERT_GE(FramesUntil([this, seconds] { return Since() >= seconds; }), 0);
    }

    // Every fighter the spawning manager made for the round, the user first.
    std::vector<Role*> Fighters() const {
        std::vector<Role*> roles;
        for (const engine::Ref<Role>& entry : spawning->mainRoles) {
            if (Role* role = entry.get()) {
                roles.push_back(role);
            }
        }
        return roles;
    }
    // The computer fighters of the round.
    std::vector<Role*> Opponents() const {
        std::vector<Role*> roles = Fighters();
        std::erase(roles, user);
        return roles;
    }
    std::vector<glm::vec3> SpawnPoints() const { return rules->rebirthPointsList; }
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
    GameResMng* spawning = nullptr;
    GRBattleCoinPlus* plus = nullptr;
    // The user's fighter, carried over from the first fight.
    Role* user = nullptr;
    // The game time of the frame the round started in.
    float start = 0;
    std::vector<float> secondsLeft;
    std::vector<float> secondTimes;
    int battleEnds = 0;
    float battleEndTime = -1;
    int selfCoinEvents = 0;
    int selfDiamondEvents = 0;
};

} // namespace Zor
