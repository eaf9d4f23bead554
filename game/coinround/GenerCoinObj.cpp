/*
 * Throws coins on a repeating countdown that Main's countdown helper drives. Every tick first asks
 * the current GRBattleCoinPlus whether there is room and, if there is not, has it pause all the
 * spouts. Otherwise each coin of the throw goes through a kind draw, a pool spawn, the setup of
 * its push, its placement and its activation, and is then handed to the plug-in, which keeps track
 * of it. Between ticks a spout remembers just its countdown index, so starting, stopping and
 * destroying it all come down to replacing or removing that countdown.
 */
#include "game/coinround/GenerCoinObj.h"

#include "framework/countdowns/CountdownHelper.h"
#include "game/Main.h"
#include "game/coinround/BattleCoinData.h"
#include "game/coinround/BonusPushObj.h"
#include "game/coinround/GRBattleCoinPlus.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Zor {

void GenerCoinObj::Fields(engine::FieldVisitor& visitor) {
    visitor("totalGenerTime", totalGenerTime);
    visitor("interval", interval);
    visitor("singleGenerCount", singleGenerCount);
    visitor("generPos", generPos);
    visitor("forceValue", forceValue);
    visitor("forceInterpol", forceInterpol);
}

void GenerCoinObj::OnDestroy() {
    RemoveCountdown();
}

void GenerCoinObj::StartGenerCoin() {
    if (interval <= 0 || totalGenerTime <= 0) {
        return;
    }
    // The old schedule goes first, so a restart never leaves two countdowns throwing from one
    // spout.
    RemoveCountdown();
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        // The division is cut down to whole ticks: 10 seconds at an interval of 3 give 3 ticks. An
        // interval longer than the total, such as 5 against 2, would give 0 and is raised to one
        // tick.
        const int ticks = std::max(1, static_cast<int>(totalGenerTime / interval));
        generCoinCountdownIdx = countdowns->Regist(interval, GenerCoinAction, {}, ticks);
    }
}

void GenerCoinObj::StopGenerCoin() {
    RemoveCountdown();
    StopAllCoroutines();
}

void GenerCoinObj::GenerCoin(const std::any& /*param*/) {
    GRBattleCoinPlus* plus = GRBattleCoinPlus::Current();
    // Room is checked once per throw, not per coin, so a throw of 5 that begins at 99 of 100 coins
    // may still bring the arena to 104.
    if (plus && !plus->CanGenerCoin()) {
        plus->StopGenerCoin(true);
        return;
    }
    if (!plus || plus->generCoinDatasList.empty() || generPos.empty()) {
        return;
    }
    for (int32_t i = 0; i < singleGenerCount; ++i) {
        GenerOne();
    }
}

void GenerCoinObj::RemoveCountdown() {
    if (generCoinCountdownIdx == -1) {
        return;
    }
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        countdowns->Remove(generCoinCountdownIdx);
    }
    generCoinCountdownIdx = -1;
}

void GenerCoinObj::GenerOne() {
    GRBattleCoinPlus* plus = GRBattleCoinPlus::Current();
    const BattleCoinData* kind = plus ? plus->RandomGetCoinData() : nullptr;
    Main* main = Main::Instance.get();
    PoolMgrCollection* pools = main ? main->poolMgrCollection : nullptr;
    if (!kind || !kind->prefab || !pools) {
        return;
    }
    std::shared_ptr<BattleCoinPoolObj> coin = pools->SpawnBattleCoin(kind->key, kind->prefab.get());
    engine::GameObject* object = coin ? coin->obj.get() : nullptr;
    if (!object) {
        return;
    }
    BonusPushObj* push = object->GetComponent<BonusPushObj>();
    if (!push) {
        engine::Log::Error("GenerCoinObj: the coin template " + kind->key + " has no BonusPushObj");
        // The coin has already left its pool here, so it is handed back before giving up.
        pools->DespawnBattleCoin(coin);
        return;
    }
    const float angle = engine::Random::Range(0.0f, glm::two_pi<float>());
    // The cosine and sine make a direction of length 1 in the ground plane, so forceValue alone
    // sets the strength; angle 0 pushes along x.
    push->Init(glm::vec3(std::cos(angle), 0, std::sin(angle)) * forceValue, forceInterpol);
    push->prefabName = kind->key;
    // GenerCoin has ruled out an empty generPos, which this index relies on.
    const engine::Transform* at = generPos[engine::Random::Range(0, static_cast<int>(generPos.size()))].get();
    if (at) {
        object->transform()->SetPosition(at->position());
    }
    object->SetActive(true);
    plus->OnGenerBattleCoin(coin);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GenerCoinObj)
