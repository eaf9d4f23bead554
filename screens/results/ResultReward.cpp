/*
 * Pays a prize in two steps: Credit pays the base at once and remembers it for the view, and
 * PlayForMore pays the rest when its advertisement reports success. Credit has to come first,
 * since the extra is worked out from the amounts it stored. _extraPaid and _playing turn away a
 * second request for the extra, and Credit for another view resets both.
 */
#include "screens/results/ResultReward.h"

#include "data/archives/PlayerArchive.h"
#include "services/ads/AdsMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace Zor {

namespace {

void Pay(int gold, int diamonds) {
    if (gold > 0) {
        PlayerArchive::AddGold(gold);
    }
    if (diamonds > 0) {
        PlayerArchive::AddDiamonds(diamonds);
    }
}

} // namespace

ResultReward::ResultReward() : _life(std::make_unique<engine::Object>()) {}

ResultReward::~ResultReward() = default;

int ResultReward::AmountAt(const std::vector<std::any>& data, size_t index) {
    // The pointer form of any_cast gives null for another type instead of throwing, and it wants
    // an exact int: a float or an unsigned value is refused as well.
    const int* amount = index < data.size() ? std::any_cast<int>(&data[index]) : nullptr;
    if (!amount || *amount < 0) {
        engine::Log::Warning("ResultReward: the screen was opened without an amount at " + std::to_string(index) +
                             "; it shows 0");
        return 0;
    }
    return *amount;
}

std::string ResultReward::TimesText(int amount) {
    std::string text = "x";
    text += std::to_string(amount);
    return text;
}

void ResultReward::Credit(engine::GameObject* view, int gold, int diamonds) {
    if (view && _view == view) {
        return;
    }
    _view = view;
    _gold = gold;
    _diamonds = diamonds;
    _extraPaid = false;
    _playing = false;
    _diamondsPaid = diamonds;
    Pay(gold, diamonds);
}

void ResultReward::PlayForMore(int multiplier, std::function<void()> rewarded, std::function<void()> failed) {
    // A repeated press returns without running either callback.
    if (_extraPaid || _playing) {
        return;
    }
    AdsMgr* ads = AdsMgr::Get();
    if (!ads) {
        engine::Log::Warning("ResultReward: no advertisements in this run");
        if (failed) {
            failed();
        }
        return;
    }
    _playing = true;
    ads->PlayRewardAds(AdsMgr::FinishedAction(
        _life.get(), [this, multiplier, rewarded = std::move(rewarded), failed = std::move(failed)](bool success) {
            OnAdFinished(success, multiplier, rewarded, failed);
        }));
}

void ResultReward::OnAdFinished(bool success, int multiplier, const std::function<void()>& rewarded,
                                const std::function<void()>& failed) {
    _playing = false;
    // A screen closed while the advertisement played has already let the player go with the prize.
    if (!success || !_view || _extraPaid) {
        if (failed) {
            failed();
        }
        return;
    }
    _extraPaid = true;
    // The base is already paid, so just the difference is added: with 5 diamonds and a multiplier
    // of 3 this pays 10 more, and _diamondsPaid goes from 5 to 15.
    _diamondsPaid += _diamonds * (multiplier - 1);
    Pay(_gold * (multiplier - 1), _diamonds * (multiplier - 1));
    // Runs after the payment, so the callback can already read the new diamondsPaid().
    if (rewarded) {
        rewarded();
    }
}

} // namespace Zor
