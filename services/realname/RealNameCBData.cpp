/*
 * Turns the reply's JSON text into a code and a message, and the code into an integer on request.
 */
#include "services/realname/RealNameCBData.h"

#include "services/sdk/JsonKeys.h"

#include <charconv>

namespace Zor {

std::optional<RealNameCBData> RealNameCBData::Parse(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    RealNameCBData data;
    if (auto code = json.find("code"); code != json.end() && code->is_number_integer()) {
        data.code = std::to_string(code->get<int64_t>());
    } else if (!JsonKeys::Read(json, "code", data.code)) {
        return std::nullopt;
    }
    if (!JsonKeys::Read(json, "msg", data.msg)) {
        return std::nullopt;
    }
    return data;
}

std::optional<int> RealNameCBData::CodeValue() const {
    int value = 0;
    const char* end = code.data() + code.size();
    auto [stop, error] = std::from_chars(code.data(), end, value);
    // Digits must fill the whole text: "12a" stops at the "a" and gives nothing, while "112008"
    // gives 112008.
    if (code.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace Zor
