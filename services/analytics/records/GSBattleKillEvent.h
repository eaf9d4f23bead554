#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Zor {

// The record of a fight's hit count, prefixed by the number of that fight.
struct GSBattleKillEvent {
    std::string totalCnt;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GSBattleKillEvent, totalCnt)

} // namespace Zor
