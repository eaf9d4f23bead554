/*
 * Reads the top-level keys of the reply first and its biz array second, giving up at the first
 * value of the wrong kind, so a caller gets a complete reply or none.
 */
#include "services/sdk/SwitchStateRsp.h"

#include "services/sdk/JsonKeys.h"

namespace Zor {

namespace {

bool ReadBiz(const nlohmann::json& entry, SwitchStateRsp_Biz& biz) {
    return entry.is_object() && JsonKeys::Read(entry, "switchCode", biz.switchCode) &&
           JsonKeys::Read(entry, "switchStatus", biz.switchStatus);
}

} // namespace

std::optional<SwitchStateRsp> SwitchStateRsp::Parse(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value, which the is_object test below
    // turns away.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    SwitchStateRsp rsp;
    if (!json.is_object() || !JsonKeys::Read(json, "code", rsp.code) ||
        !JsonKeys::Read(json, "actionId", rsp.actionId) || !JsonKeys::Read(json, "msg", rsp.msg) ||
        !JsonKeys::Read(json, "success", rsp.success)) {
        return std::nullopt;
    }
    if (auto found = json.find("biz"); found != json.end() && !found->is_null()) {
        if (!found->is_array()) {
            return std::nullopt;
        }
        for (const nlohmann::json& entry : *found) {
            // The entry is appended with its defaults and filled in place.
            if (!ReadBiz(entry, rsp.biz.emplace_back())) {
                return std::nullopt;
            }
        }
    }
    return rsp;
}

} // namespace Zor
