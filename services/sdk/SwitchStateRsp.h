#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zor {

// One switch of the login service's reply.
struct SwitchStateRsp_Biz {
    std::string switchCode;
    bool switchStatus = false;
};

// The login service's reply to a switch-state request.
struct SwitchStateRsp {
    int code = 0;
    int actionId = 0;
    std::string msg;
    // The service accepted the request.
    bool success = false;
    std::vector<SwitchStateRsp_Biz> biz;

    // The reply read by key names; a missing key keeps its default. Nothing when the text is not a JSON
    // object or a key holds a value of another kind.
    static std::optional<SwitchStateRsp> Parse(std::string_view text);
};

} // namespace Zor
