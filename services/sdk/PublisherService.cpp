#include "services/sdk/PublisherService.h"

#include "engine/core/Settings.h"

namespace Zor {

std::string PublisherService::Url(std::string_view path) {
    std::string root = engine::Settings::GetString(engine::Settings::PublisherServiceRoot);
    if (root.empty()) {
        return root;
    }
    while (!root.empty() && root.back() == '/') {
        root.pop_back();
    }
    return root + std::string(path);
}

} // namespace Zor
