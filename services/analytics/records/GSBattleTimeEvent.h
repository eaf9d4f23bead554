#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Zor {

// The record of a fight's length, prefixed by the number of that fight.
struct GSBattleTimeEvent {
    std::string totalCnt;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GSBattleTimeEvent, totalCnt)

} // namespace Zor
