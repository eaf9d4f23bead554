/*
 * Finds objects below a screen's root by path or, where the depth is unknown, by name. A failed
 * path lookup is logged as an error with the template's name, while a failed name search just
 * returns null, so the latter suits parts a template may lack.
 */
#include "screens/coinround/CoinChildLookup.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace Zor {

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
}

engine::GameObject* CoinChildLookup::Find(engine::GameObject* screen, std::string_view path) {
    if (!screen) {
        engine::Log::Error("UI: no screen object to find \"" + std::string(path) + "\" in");
        return nullptr;
    }
    engine::Transform* child = screen->transform()->Find(path);
    if (!child) {
        ReportMissing(screen, path, "child");
        return nullptr;
    }
    return child->gameObject();
}

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match can
// win over a shallower one further on. The root's own name is not compared.
engine::GameObject* CoinChildLookup::FindDeep(engine::GameObject* root, std::string_view name) {
    if (!root) {
        return nullptr;
    }
    for (engine::Transform* child : root->transform()->children()) {
        engine::GameObject* object = child->gameObject();
        if (object->name == name) {
            return object;
        }
        if (engine::GameObject* found = FindDeep(object, name)) {
            return found;
        }
    }
    return nullptr;
}

std::string CoinChildLookup::TemplateName(const engine::GameObject* screen) {
    std::string name = screen ? screen->name : std::string();
    // "Hud(Clone)" gives "Hud"; a null screen gives an empty name.
    if (name.ends_with(kCloneSuffix)) {
        name.resize(name.size() - kCloneSuffix.size());
    }
    return name;
}

void CoinChildLookup::ReportMissing(const engine::GameObject* screen, std::string_view path, std::string_view what) {
    engine::Log::Error("UI: template " + TemplateName(screen) + " has no " + std::string(what) + " \"" +
                       std::string(path) + "\"");
}

} // namespace Zor
