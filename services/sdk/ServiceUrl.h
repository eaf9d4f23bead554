#pragma once

#include <string>
#include <string_view>

namespace Zor {

// The address of an endpoint of an outside service whose root URL is a setting.
class ServiceUrl {
public:
    // The root read from the setting, without trailing slashes, joined with the path (which begins
    // with '/'); "" when the setting is empty, so an unset service has no address at all.
    static std::string Join(std::string_view rootSetting, std::string_view path);
};

} // namespace Zor
