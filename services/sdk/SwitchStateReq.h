#pragma once

#include <string>

namespace Zor {

// The business part of the login-switch request.
struct SwitchStateReq_Biz {
    // The publisher's application id of the game.
    std::string appid;
};

// The request that asks the publisher's login service whether the channel login is switched on.
struct SwitchStateReq {
    // The service's action for a switch-state query.
    static constexpr int kActionId = 64000;

    std::string sign;
    std::string noncestr;
    SwitchStateReq_Biz biz;
    int actionId = kActionId;

    // Compact JSON, keys in the order the service expects: sign, noncestr, biz, actionId.
    std::string ToJson() const;
};

} // namespace Zor
