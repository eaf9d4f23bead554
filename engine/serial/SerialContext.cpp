/*
 * Turns references between objects into JSON and back, and words the errors met on the way.
 * Writing gives a path for a target inside the tree and a list index for one outside. Reading
 * follows the path or index again, which needs the finished tree and so can be put off until
 * RunFixups.
 */
#include "engine/serial/SerialContext.h"

#include "engine/core/JsonInteger.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

void SerialContext::Error(const std::string& message) const {
    std::string line = file.empty() ? std::string("<object>") : file;
    line += ": object '" + objectPath + "'";
    if (!componentType.empty()) {
        line += " component '" + componentType + "'";
    }
    if (!field.empty()) {
        line += " field '" + field + "'";
    }
    Log::Error(line + ": " + message);
}

void SerialContext::RunFixups() {
    // Taken out of the member first, so a fixup that defers another does not grow the list being
    // walked; the new one waits for the next RunFixups.
    auto fixups = std::move(fixups_);
    fixups_.clear();
    for (auto& fixup : fixups) {
        fixup();
    }
}

std::string SerialContext::PathFromRoot(const GameObject* treeRoot, const GameObject* object) {
    std::vector<const std::string*> names;
    // Climbs from the object, so names come out leaf first and are joined in reverse: for C under
    // B under the root the result is "B/C".
    for (const Transform* t = object->transform(); t && t != treeRoot->transform(); t = t->parent()) {
        names.push_back(&t->gameObject()->name);
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

nlohmann::json SerialContext::WriteReference(const GameObject* target) const {
    if (!target) {
        return nullptr;
    }
    if (root && target->transform()->IsChildOf(root->transform())) {
        return {{"ref", PathFromRoot(root, target)}};
    }
    if (externals) {
        // The index is the position in the list, so the third such reference is written as 2. A
        // target met twice gets two entries.
        externals->push_back(const_cast<GameObject*>(target));
        return {{"external", externals->size() - 1}};
    }
    return nullptr;
}

GameObject* SerialContext::ResolveReference(const nlohmann::json& value) const {
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_object()) {
        Error("a reference must be null or {\"ref\": path}");
        return nullptr;
    }
    if (auto external = value.find("external"); external != value.end() && externals) {
        const std::optional<size_t> index = JsonInteger<size_t>(*external);
        // An index past the end, or an entry that is no GameObject, gives null without an error.
        return index && *index < externals->size() ? dynamic_cast<GameObject*>((*externals)[*index])
                                                   : nullptr;
    }
    auto ref = value.find("ref");
    if (ref == value.end() || !ref->is_string() || (!root && !sceneRoots)) {
        Error("a reference must be null or {\"ref\": path}");
        return nullptr;
    }
    const std::string& path = ref->get_ref<const std::string&>();
    Transform* found = nullptr;
    if (root) {
        found = path.empty() ? root->transform() : root->transform()->Find(path);
    } else {
        // For "A/B/C" the root is A and Find gets "B/C"; for "A" alone there is no slash and the
        // root itself is meant.
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (GameObject* candidate : *sceneRoots) {
            if (candidate->name == rootName) {
                found = slash == std::string::npos ? candidate->transform()
                                                   : candidate->transform()->Find(path.substr(slash + 1));
                break;
            }
        }
    }
    if (!found) {
        Error("no object at path '" + path + "'");
        return nullptr;
    }
    return found->gameObject();
}

} // namespace engine
