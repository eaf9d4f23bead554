#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Zor {

// The record of the fight counters and of the weapon in use at a fight's end.
struct GSBattleEvent {
    std::string totalCnt;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GSBattleEvent, totalCnt)

} // namespace Zor
