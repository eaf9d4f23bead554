/*
 * Runs a timed round in which coins are thrown, pushed off the arena and paid for. Init works out
 * the pool sizes and keys that PreloadCoins needs; OnGameStart then starts the spouts and the
 * clock. During play, OnUpdate pays and removes coins while OnFixedUpdate moves them, both walking
 * battleCoinsDic. When the clock runs out, OnBattleEnd sets battleEnd, which halts both updates
 * and further coins, and OnGameEnd books the user's winnings.
 */
#include "game/coinround/GRBattleCoinPlus.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDGameRule.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/events/EventMgr.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/MapManager.h"
#include "game/coinround/BonusPushObj.h"
#include "game/coinround/GenerCoinObj.h"
#include "game/coinround/PlayerBonusCoinHandler.h"
#include "game/pools/PoolMgrCollection.h"
#include "game/rules/GameRuleMng.h"
#include "game/spawning/GameResMng.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/task/Wait.h"

#include <algorithm>

namespace Zor {

namespace {

// A coin counts as off the arena once it is past the edge and this far below the floor.
constexpr float kOutsideHeight = -1;
// The coin-round rule row's death height, for a round whose rule manager has no row.
constexpr float kFallbackDeathHeight = -6;

} // namespace

GRBattleCoinPlus::~GRBattleCoinPlus() = default;

// Null until the game, its rule manager and this plug-in all exist, so callers must test the
// result.
GRBattleCoinPlus* GRBattleCoinPlus::Current() {
    const Main* main = Main::Instance.get();
    const GameRuleMng* rules = main ? main->gameRuleMng.get() : nullptr;
    return rules ? rules->battleCoinPlus.get() : nullptr;
}

void GRBattleCoinPlus::Fields(engine::FieldVisitor& visitor) {
    visitor("maxCoinCount", maxCoinCount);
    visitor("singlePreloadCount", singlePreloadCount);
    visitor("totalBatteCD", totalBatteCD);
    visitor("generCoinStopCD", generCoinStopCD);
    visitor("coinGenerPointsList", coinGenerPointsList);
    visitor("generCoinDatasList", generCoinDatasList);
    visitor("airwall", airwall);
}

void GRBattleCoinPlus::Init() {
    totalCoinCount_ = 0;
    canEatCoinCount_ = 0;
    totalPriority = 0;
    // The shares below need the full sum, so the priorities are added up in a pass of their own.
    for (const BattleCoinData& kind : generCoinDatasList) {
        totalPriority += kind.priority;
    }
    for (BattleCoinData& kind : generCoinDatasList) {
        if (!kind.prefab) {
            engine::Log::Error("GRBattleCoinPlus: a coin kind of " + gameObject()->name +
                               " has no template; it is never thrown");
        }
        // Pools and the preload look kinds up by this name, so two templates must not share one.
        kind.key = kind.prefab ? kind.prefab->name : std::string();
        const float share = totalPriority > 0 ? static_cast<float>(kind.priority) / totalPriority : 0;
        // With 50 coins at most and priorities 1 and 3, the kinds get 12 and 37: fractions are cut
        // off, and a rare kind still gets 1.
        kind.expectedCount = std::max(1, static_cast<int>(share * maxCoinCount));
    }
    battleEnd = false;
    battleCoinsDic.clear();
}

void GRBattleCoinPlus::OnGameStart() {
    StartGenerCoin({});
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        // A clock left from an earlier start is removed first, so two can't run at once.
        RemoveCountdown(totalGameTimeCDIdx);
        totalGameTimeCDIdx = countdowns->Regist(totalBatteCD, ClockEndAction, {}, 1, ClockSecondAction);
    }
    StartCoroutine(HideAirWall());
}

void GRBattleCoinPlus::OnUpdate() {
    if (battleEnd) {
        return;
    }
    const Main* main = Main::Instance.get();
    const MapManager* map = main ? main->mapMng.get() : nullptr;
    const float deathHeight = DeathHeight();
    // Coins to drop are gathered here and removed after the loop, because OnRemoveCoin erases from
    // the map being walked.
    tempRmeoveCoins.clear();
    for (const auto& [idx, entry] : battleCoinsDic) {
        BonusPushObj* coin = PushObjOf(*entry);
        if (!coin) {
            // Its object went with the scene: nothing is left to judge.
            tempRmeoveCoins.push_back(idx);
            continue;
        }
        const glm::vec3 position = coin->transform()->position();
        // Paying and removing are separate steps. With a death height of -6, a coin past the edge
        // is paid once below -1, keeps falling, and is removed below -6. The isOutside test keeps
        // it from being paid again in the frames between.
        if (map && map->IsPointOutside(position, 0) && position.y < kOutsideHeight && !coin->isOutside) {
            --canEatCoinCount_;
            coin->OnOutSide();
        }
        if (position.y < deathHeight) {
            tempRmeoveCoins.push_back(idx);
        }
    }
    for (int idx : tempRmeoveCoins) {
        OnRemoveCoin(idx);
    }
    tempRmeoveCoins.clear();
}

void GRBattleCoinPlus::OnFixedUpdate() {
    if (battleEnd) {
        return;
    }
    for (const auto& [idx, entry] : battleCoinsDic) {
        if (BonusPushObj* coin = PushObjOf(*entry)) {
            coin->OnFixedUpdate();
        }
    }
}

void GRBattleCoinPlus::OnGameEnd() {
    Main* main = Main::Instance.get();
    const Player* self = main ? main->selfBattlePlayer.get() : nullptr;
    // Without a slot or a tally both amounts are 0, and the meter is still reset.
    const PlayerBonusCoinHandler* tally = self ? self->pBonusCoin.get() : nullptr;
    const int coins = tally ? tally->bonusCoinCount() : 0;
    const int diamonds = tally ? tally->bonusDiamondCount() : 0;
    // The winnings are booked before the meter goes back to 0, both saved at once: the result screen
    // that follows only shows them (and adds what a multiplier earns), so a quit there loses nothing.
    PlayerArchive::AddWinnings(coins, diamonds);
    PlayerArchive::ResetBonusCoinCups();
    if (main) {
        main->SetBonusEndData(coins, diamonds);
    }
}

bool GRBattleCoinPlus::CanGenerCoin() const {
    // Coins already judged off the arena don't count, so while some are still falling the map may
    // hold more than maxCoinCount.
    return !battleEnd && canEatCoinCount_ < maxCoinCount;
}

// Draws a kind by weight, using the total that Init adds up. With priorities 1 and 3 the draw runs
// from 0 to 4: 0.6 falls to the first kind and 2.5 to the second. An empty list gives null.
const BattleCoinData* GRBattleCoinPlus::RandomGetCoinData() const {
    const float drawn = engine::Random::Range(0.0f, static_cast<float>(totalPriority));
    int sum = 0;
    for (const BattleCoinData& kind : generCoinDatasList) {
        sum += kind.priority;
        if (drawn <= static_cast<float>(sum)) {
            return &kind;
        }
    }
    return nullptr;
}

// Enters a thrown coin under a running number, which the coin also carries. The number only grows
// until the next Init, so a removed coin's key is not reused within a round.
void GRBattleCoinPlus::OnGenerBattleCoin(const std::shared_ptr<BattleCoinPoolObj>& coin) {
    if (BonusPushObj* push = coin ? PushObjOf(*coin) : nullptr) {
        push->idx = totalCoinCount_;
    }
    battleCoinsDic[totalCoinCount_] = coin;
    ++totalCoinCount_;
    ++canEatCoinCount_;
}

void GRBattleCoinPlus::StartGenerCoin(const std::any& /*param*/) {
    for (const engine::Ref<GenerCoinObj>& spout : coinGenerPointsList) {
        if (GenerCoinObj* generator = spout.get()) {
            generator->StartGenerCoin();
        }
    }
}

void GRBattleCoinPlus::StopGenerCoin(bool resume) {
    // Dropping the pending restart makes a new stop begin the pause afresh: with a pause of 5
    // seconds, a second stop after 3 restarts the spouts at 8. Without resume they stay stopped
    // until StartGenerCoin is called again.
    RemoveCountdown(restartGenerCoinCDIdx);
    for (const engine::Ref<GenerCoinObj>& spout : coinGenerPointsList) {
        if (GenerCoinObj* generator = spout.get()) {
            generator->StopGenerCoin();
        }
    }
    Framework::CountdownHelper* countdowns = Main::Countdowns();
    if (resume && countdowns) {
        restartGenerCoinCDIdx = countdowns->Regist(generCoinStopCD, RestartGenerAction);
    }
}

// Creates a pool for each kind, then fills them in batches spread over time. Init must have run,
// since it sets the keys and sizes. The list of kinds must not change meanwhile, because
// curPreloadCoinData points into it.
engine::Task GRBattleCoinPlus::PreloadCoins() {
    curPreloadCoinIdx = 0;
    curPreloadCoinData = generCoinDatasList.empty() ? nullptr : &generCoinDatasList.front();
    Main* main = Main::Instance.get();
    PoolMgrCollection* pools = main ? main->poolMgrCollection : nullptr;
    if (!pools || generCoinDatasList.empty()) {
        co_return;
    }
    std::vector<std::string> keys;
    for (const BattleCoinData& kind : generCoinDatasList) {
        pools->InitBattleCoinPoolMgr(kind.key, kind.expectedCount);
        keys.push_back(kind.key);
    }
    // The callback hands a kind's template to its pool and returns how many copies to make; a kind
    // without a template gets 0.
    co_await PoolMgrCollection::PreLoadInBatches(
        std::move(keys), std::max(1, singlePreloadCount), curPreloadCoinCount,
        [this, pools](const std::string& key) {
            const auto kind = std::find_if(generCoinDatasList.begin(), generCoinDatasList.end(),
                                           [&key](const BattleCoinData& data) { return data.key == key; });
            if (kind == generCoinDatasList.end() || !kind->prefab) {
                return 0;
            }
            curPreloadCoinIdx = static_cast<int32_t>(kind - generCoinDatasList.begin());
            curPreloadCoinData = &*kind;
            pools->InjectCoinPoolObj(kind->key, kind->prefab.get());
            return kind->expectedCount;
        });
    // An index equal to the number of kinds marks the preload as finished.
    curPreloadCoinIdx = static_cast<int32_t>(generCoinDatasList.size());
    curPreloadCoinData = nullptr;
}

void GRBattleCoinPlus::OnRemoveCoin(int idx) {
    const auto found = battleCoinsDic.find(idx);
    if (found == battleCoinsDic.end()) {
        return;
    }
    // This copy keeps the entry alive after the erase, as it is still needed for the count and for
    // the pool.
    const std::shared_ptr<BattleCoinPoolObj> entry = found->second;
    battleCoinsDic.erase(found);
    // A coin that goes without having been judged off the arena (it fell through the floor, or its
    // object went) no longer counts as one left to push.
    const BonusPushObj* coin = PushObjOf(*entry);
    // OnUpdate has already lowered the count for a coin judged outside, so lowering it here as
    // well would count that coin twice.
    if (!coin || !coin->isOutside) {
        --canEatCoinCount_;
    }
    const Main* main = Main::Instance.get();
    if (PoolMgrCollection* pools = main ? main->poolMgrCollection : nullptr) {
        pools->DespawnBattleCoin(entry);
    }
}

void GRBattleCoinPlus::OnClockSecond(float secondsLeft) {
    const Main* main = Main::Instance.get();
    if (main && main->eventMgr) {
        main->eventMgr->TriggerAction<float>(Const::bonusCoinTimerUpdate, secondsLeft);
    }
}

void GRBattleCoinPlus::OnClockEnd(const std::any& /*param*/) {
    // The clock has run out by itself, so its index is cleared without a removal.
    totalGameTimeCDIdx = -1;
    OnBattleEnd();
}

void GRBattleCoinPlus::OnBattleEnd() {
    if (battleEnd) {
        return;
    }
    // Set before anything else, so that a call coming back here from a character, a listener or
    // the rules returns at once, and CanGenerCoin refuses new coins.
    battleEnd = true;
    const Main* main = Main::Instance.get();
    if (const GameResMng* spawning = main ? main->gameResMng.get() : nullptr) {
        // A copy: a character's end of battle may change the list.
        const std::vector<engine::Ref<Role>> roles = spawning->aliveRoles;
        for (const engine::Ref<Role>& held : roles) {
            Role* role = held.get();
            if (role && !role->IsDead && !role->IsOutside) {
                role->OnBattleEnd();
            }
        }
    }
    for (const auto& [idx, entry] : battleCoinsDic) {
        BonusPushObj* coin = PushObjOf(*entry);
        // Coins still on the arena vanish unpaid; those already judged outside were paid and stay
        // visible.
        if (coin && !coin->isOutside) {
            coin->gameObject()->SetActive(false);
        }
    }
    battleCoinsDic.clear();
    // Passing false also cancels a pending restart, which would otherwise set the spouts going
    // after the end.
    StopGenerCoin(false);
    RaiseEvent(Const::bonusCoinBattleEnd);
    if (GameRuleMng* rules = main ? main->gameRuleMng.get() : nullptr) {
        rules->HandleActiveBattleEnd();
    }
}

engine::Task GRBattleCoinPlus::HideAirWall() {
    co_await engine::WaitForSeconds(kAirWallTime);
    // The wall is looked up after the wait, since it may have gone in the meantime.
    if (engine::GameObject* wall = airwall.get()) {
        wall->SetActive(false);
    }
}

float GRBattleCoinPlus::DeathHeight() const {
    const Main* main = Main::Instance.get();
    const GameRuleMng* rules = main ? main->gameRuleMng.get() : nullptr;
    return rules && rules->sdGameRule ? rules->sdGameRule->deathYoffset : kFallbackDeathHeight;
}

// Null once the coin's object is gone, which can happen while its entry is still in the map, so
// every caller tests for it.
BonusPushObj* GRBattleCoinPlus::PushObjOf(const BattleCoinPoolObj& coin) {
    engine::GameObject* object = coin.obj.get();
    return object ? object->GetComponent<BonusPushObj>() : nullptr;
}

// Takes the index by reference and leaves it at -1, the mark for no countdown, even when there is
// no countdown helper. Calling it twice is therefore harmless.
void GRBattleCoinPlus::RemoveCountdown(int32_t& idx) {
    if (idx == -1) {
        return;
    }
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        countdowns->Remove(idx);
    }
    idx = -1;
}

void GRBattleCoinPlus::RaiseEvent(int eventId) const {
    const Main* main = Main::Instance.get();
    if (main && main->eventMgr) {
        main->eventMgr->TriggerAction<>(eventId);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GRBattleCoinPlus)
