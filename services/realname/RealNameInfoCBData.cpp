/*
 * Reads a status reply, insisting on an integer age but tolerating any kind of code.
 */
#include "services/realname/RealNameInfoCBData.h"

#include "services/sdk/JsonKeys.h"

namespace Zor {

std::optional<RealNameInfoCBData> RealNameInfoCBData::Parse(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    auto obj = json.find("obj");
    if (obj == json.end() || !obj->is_object()) {
        return std::nullopt;
    }
    auto age = obj->find("age");
    // Tested explicitly because the age defaults to 0, which would otherwise pass for a real
    // answer.
    if (age == obj->end() || !age->is_number_integer()) {
        return std::nullopt;
    }
    RealNameInfoCBData data;
    // The code is not used, so whatever kind of value it holds does not spoil the reply.
    if (auto code = json.find("code"); code != json.end() && !code->is_null()) {
        // A string is taken without its quotes; anything else is kept as its JSON text, so the
        // number 0 becomes "0".
        data.code = code->is_string() ? code->get<std::string>() : code->dump();
    }
    if (!JsonKeys::Read(*obj, "age", data.obj.age) || !JsonKeys::Read(*obj, "authed", data.obj.authed) ||
        !JsonKeys::Read(*obj, "forced", data.obj.forced)) {
        return std::nullopt;
    }
    return data;
}

} // namespace Zor
