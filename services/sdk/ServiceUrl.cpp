/*
 * Turns a setting's root and a path into one address: "r/" with "/x" gives "r/x", not "r//x".
 */
#include "services/sdk/ServiceUrl.h"

#include "engine/core/Settings.h"

namespace Zor {

std::string ServiceUrl::Join(std::string_view rootSetting, std::string_view path) {
    std::string root = engine::Settings::GetString(rootSetting);
    if (root.empty()) {
        return root;
    }
    while (!root.empty() && root.back() == '/') {
        root.pop_back();
    }
    return root + std::string(path);
}

} // namespace Zor
