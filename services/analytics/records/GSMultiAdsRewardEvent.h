#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Zor {

// The record of a multiplied coin-round reward: coins, diamonds and the multiplier.
struct GSMultiAdsRewardEvent {
    std::string data;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GSMultiAdsRewardEvent, data)

} // namespace Zor
