/*
 * Resolves a path under a screen object and logs each failed step with the template and child
 * names, so callers need only test for null.
 */
#include "screens/common/UIChildLookup.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace Zor {

namespace {
constexpr std::string_view cloneSuffix = "(Clone)";
}

engine::GameObject* UIChildLookup::Find(engine::GameObject* screen, std::string_view path) {
    if (!screen) {
        ReportMissing(screen, path, "screen object");
        return nullptr;
    }
    engine::Transform* found = screen->transform()->Find(path);
    if (!found) {
        ReportMissing(screen, path, "object");
        return nullptr;
    }
    return found->gameObject();
}

std::string UIChildLookup::TemplateName(const engine::GameObject* screen) {
    if (!screen) {
        return "<no screen>";
    }
    std::string_view name = screen->name;
    // Only a trailing suffix is cut, and only one: "Shop(Clone)" gives "Shop", while a name
    // without it is returned unchanged.
    if (name.ends_with(cloneSuffix)) {
        name.remove_suffix(cloneSuffix.size());
    }
    return std::string(name);
}

void UIChildLookup::ReportMissing(const engine::GameObject* screen, std::string_view path, std::string_view what) {
    // An empty path means the screen object itself and is printed as ".".
    engine::Log::Error("UI template '" + TemplateName(screen) + "': missing " + std::string(what) + " of child '" +
                       std::string(path.empty() ? "." : path) + "'");
}

} // namespace Zor
