#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An http or https URL split the way the HTTP client connects: "scheme://host[:port]" and the path
// with its query.
struct Url {
    std::string scheme;
    std::string host;
    int port = 0;
    std::string pathAndQuery;

    // Nothing for a text that is not an absolute http or https URL with a host.
    static std::optional<Url> Parse(std::string_view text);
    std::string Origin() const;
};

} // namespace engine
