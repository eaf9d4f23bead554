#pragma once

#include <string>
#include <string_view>

namespace Zor {

// The addresses of the publisher's login-switch and parameter services, which share one root set in
// the settings. Desktop builds ship without it: the game then runs without those services.
class PublisherService {
public:
    // The root joined with the path (which begins with '/'); "" when no root is set.
    static std::string Url(std::string_view path);
    // Any service root of the settings joined with a path the same way: trailing slashes of the root
    // dropped, "" for an empty root.
    static std::string Join(std::string root, std::string_view path);
};

} // namespace Zor
