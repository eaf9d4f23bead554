#pragma once

#include "services/realname/InfoCBObj.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zor {

// The verification service's reply to a status request: the verified age of the launch's user.
struct RealNameInfoCBData {
    // The service's status code as text; not used.
    std::string code;
    InfoCBObj obj;

    // The reply read by key names. Nothing when the text is not a JSON object, when "obj" is missing
    // or not an object, when it has no integer "age", or when a key holds a value of another kind: a
    // reply without the age cannot say whether the player may play.
    static std::optional<RealNameInfoCBData> Parse(std::string_view text);
};

} // namespace Zor
