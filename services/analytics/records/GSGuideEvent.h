#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Zor {

// The record of a finished tutorial step or a taken award: the item concerned.
struct GSGuideEvent {
    std::string itemId;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GSGuideEvent, itemId)

} // namespace Zor
