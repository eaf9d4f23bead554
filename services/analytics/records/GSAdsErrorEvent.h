#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Zor {

// The record of an advertisement that failed to play: the SDK's code and message.
struct GSAdsErrorEvent {
    std::string code;
    std::string msg;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GSAdsErrorEvent, code, msg)

} // namespace Zor
