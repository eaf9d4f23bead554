#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Zor {

// The record of an event about an advertisement, an item or a count: one text.
struct GSAdsEvent {
    std::string data;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GSAdsEvent, data)

} // namespace Zor
