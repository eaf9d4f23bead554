#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Zor {

// The publisher's parameter service's reply: one named parameter with its value and a remark. Only
// the value is read.
struct IntervalRsp {
    std::string paramName;
    std::string paramValue;
    std::string remark;

    // The reply read by key names (a missing key stays empty); nothing when the text is no JSON object.
    static std::optional<IntervalRsp> Parse(std::string_view text);
    // The gap in seconds a reply body gives: its paramValue as a finite, non-negative decimal number.
    // Nothing for no body, an unreadable one or another value, each with a warning line.
    static std::optional<float> SecondsIn(const std::optional<std::string>& body, std::string_view paramName);

    // Asks the parameter service for the parameter on the persistent routine host "Ads_Timer", six
    // attempts 0.5 s apart, and hands the body (nothing when every attempt failed) to done. Without a
    // parameter service set nothing is asked and done is never called.
    static void Request(std::string_view paramName, std::function<void(std::optional<std::string>)> done);
};

} // namespace Zor
