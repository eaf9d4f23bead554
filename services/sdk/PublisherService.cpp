/*
 * Joins a service root, read from the settings by Url or passed straight to Join, with a path.
 */
#include "services/sdk/PublisherService.h"

#include "engine/core/Settings.h"

namespace Zor {

std::string PublisherService::Url(std::string_view path) {
    return Join(engine::Settings::GetString(engine::Settings::PublisherServiceRoot), path);
}

std::string PublisherService::Join(std::string root, std::string_view path) {
    if (root.empty()) {
        return root;
    }
    // A root of "r//" and a path of "/x" give "r/x".
    while (!root.empty() && root.back() == '/') {
        root.pop_back();
    }
    return root + std::string(path);
}

} // namespace Zor
