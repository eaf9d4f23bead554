/*
 * Serialises the request through ordered_json, which keeps insertion order where nlohmann's plain
 * json sorts keys by name.
 */
#include "services/sdk/SwitchStateReq.h"

#include <nlohmann/json.hpp>

namespace Zor {

std::string SwitchStateReq::ToJson() const {
    nlohmann::ordered_json json;
    json["sign"] = sign;
    json["noncestr"] = noncestr;
    json["biz"]["appid"] = biz.appid;
    json["actionId"] = actionId;
    return json.dump();
}

} // namespace Zor
