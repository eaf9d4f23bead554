#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Zor {

// The record of a weapon upgrade: the weapon and its new level.
struct GSAdsUpgradeEvent {
    std::string data;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GSAdsUpgradeEvent, data)

} // namespace Zor
