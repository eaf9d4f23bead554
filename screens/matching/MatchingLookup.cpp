/*
 * Resolves a child of a screen by path and logs an error when the screen or the child is absent,
 * so the caller gets null and the log names the template and path to look at.
 */
#include "screens/matching/MatchingLookup.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace Zor {

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
}

engine::GameObject* MatchingLookup::Find(engine::GameObject* screen, std::string_view path) {
    if (!screen) {
        ReportMissing(screen, path, "screen object");
        return nullptr;
    }
    engine::Transform* found = screen->transform()->Find(path);
    if (!found) {
        ReportMissing(screen, path, "child");
        return nullptr;
    }
    return found->gameObject();
}

std::string MatchingLookup::TemplateName(const engine::GameObject* screen) {
    if (!screen) {
        return "<no screen>";
    }
    std::string_view name = screen->name;
    // An object named "Foo(Clone)" is reported as "Foo", so the message names the template, not
    // its copy.
    if (name.ends_with(kCloneSuffix)) {
        name.remove_suffix(kCloneSuffix.size());
    }
    return std::string(name);
}

void MatchingLookup::ReportMissing(const engine::GameObject* screen, std::string_view path, std::string_view what) {
    // An empty path is printed as ".".
    engine::Log::Error("UI template '" + TemplateName(screen) + "' has no " + std::string(what) + " '" +
                       std::string(path.empty() ? "." : path) + "'");
}

} // namespace Zor
