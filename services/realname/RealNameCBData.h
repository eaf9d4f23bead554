#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zor {

// The verification service's reply to a real name and identity-card number.
struct RealNameCBData {
    // A decimal integer as text: 0 accepted, 112008 the service is busy, anything else wrong data.
    std::string code;
    // The service's own wording; the game shows its own texts instead.
    std::string msg;

    // The reply read by key names (a code sent as a JSON number is taken as its digits); nothing when
    // the text is not a JSON object or a key holds a value of another kind.
    static std::optional<RealNameCBData> Parse(std::string_view text);
    // The code as an integer; nothing when it is not one whole decimal integer.
    std::optional<int> CodeValue() const;
};

} // namespace Zor
