#include "services/sdk/SwitchStateRsp.h"

#include <nlohmann/json.hpp>

namespace Zor {

namespace {

// Reads the key into value when it is there and not null; false when it holds a value of another kind.
template <class T> bool ReadKey(const nlohmann::json& object, const char* key, T& value) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return true;
    }
    try {
        value = found->template get<T>();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

bool ReadBiz(const nlohmann::json& entry, SwitchStateRsp_Biz& biz) {
    return entry.is_object() && ReadKey(entry, "switchCode", biz.switchCode) &&
           ReadKey(entry, "switchStatus", biz.switchStatus);
}

} // namespace

std::optional<SwitchStateRsp> SwitchStateRsp::Parse(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    SwitchStateRsp rsp;
    if (!json.is_object() || !ReadKey(json, "code", rsp.code) || !ReadKey(json, "actionId", rsp.actionId) ||
        !ReadKey(json, "msg", rsp.msg) || !ReadKey(json, "success", rsp.success)) {
        return std::nullopt;
    }
    if (auto found = json.find("biz"); found != json.end() && !found->is_null()) {
        if (!found->is_array()) {
            return std::nullopt;
        }
        for (const nlohmann::json& entry : *found) {
            if (!ReadBiz(entry, rsp.biz.emplace_back())) {
                return std::nullopt;
            }
        }
    }
    return rsp;
}

} // namespace Zor
