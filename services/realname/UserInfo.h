#pragma once

#include "services/realname/InfoCBObj.h"

namespace Zor {

struct RealNameInfoCBData;

// The last status reply of the verification service, kept on the client; nothing reads it.
struct UserInfo {
    // The reply's code as an integer; 0 when it is not one.
    int code = 0;
    InfoCBObj info;

    static UserInfo From(const RealNameInfoCBData& reply);
};

} // namespace Zor
