/*
 * Looks up a child by path and turns a miss into a log line and a null result. The component
 * lookup in the header builds on the same Find, so a missing child is reported once, as a child,
 * and not again as a component.
 */
#include "screens/results/ResultChildLookup.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace Zor {

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
}

engine::GameObject* ResultChildLookup::Find(engine::GameObject* screen, std::string_view path) {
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

void ResultChildLookup::ReportMissing(const engine::GameObject* screen, std::string_view path,
                                      std::string_view what) {
    std::string_view name = screen ? std::string_view(screen->name) : std::string_view("<no screen>");
    // Names the template and not its instance: "Win(Clone)" is logged as "Win".
    if (name.ends_with(kCloneSuffix)) {
        name.remove_suffix(kCloneSuffix.size());
    }
    engine::Log::Error("UI template '" + std::string(name) + "' has no " + std::string(what) + " '" +
                       std::string(path) + "'");
}

} // namespace Zor
