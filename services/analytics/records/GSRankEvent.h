#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Zor {

// The record of a fight's rank, prefixed by the stored battle count.
struct GSRankEvent {
    std::string rank;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GSRankEvent, rank)

} // namespace Zor
