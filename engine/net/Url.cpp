/*
 * Splits an http or https URL into the scheme, host, port and path that a connection needs, and
 * turns them back into an origin string. Any part that does not fit makes the whole parse return
 * nothing.
 */
#include "engine/net/Url.h"

#include <charconv>

namespace engine {

std::optional<Url> Url::Parse(std::string_view text) {
    Url url;
    size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) {
        return std::nullopt;
    }
    url.scheme = std::string(text.substr(0, schemeEnd));
    if (url.scheme != "http" && url.scheme != "https") {
        return std::nullopt;
    }
    std::string_view rest = text.substr(schemeEnd + 3);
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view tail = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);
    // The fragment is dropped and a leading slash ensured: "?a=1#top" becomes "/?a=1".
    url.pathAndQuery = std::string(tail.substr(0, tail.find('#')));
    if (url.pathAndQuery.empty() || url.pathAndQuery.front() != '/') {
        url.pathAndQuery.insert(url.pathAndQuery.begin(), '/');
    }
    url.port = url.scheme == "https" ? 443 : 80;
    size_t colon = authority.rfind(':');
    // A colon with a "]" after it lies inside a bracketed IPv6 address, not before a port.
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        std::string_view digits = authority.substr(colon + 1);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), url.port);
        // The end check refuses trailing text such as "80x".
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || url.port <= 0 ||
            url.port > 65535) {
            return std::nullopt;
        }
        authority = authority.substr(0, colon);
    }
    if (authority.empty() || authority.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    url.host = std::string(authority);
    return url;
}

std::string Url::Origin() const {
    return scheme + "://" + host + ":" + std::to_string(port);
}

} // namespace engine
