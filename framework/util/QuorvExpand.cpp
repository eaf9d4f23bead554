/*
 * Walks a scene hierarchy downwards by recursion, to find nodes by name or to set a layer. The two
 * finders turn a null start away and then share one walk, Collect, which takes its start as
 * present and appends matches in visiting order.
 */
#include "framework/util/QuorvExpand.h"

#include "engine/scene/Runtime.h"

namespace Framework {

void QuorvExpand::Collect(engine::Transform* transform, std::string_view name,
                          std::vector<engine::Transform*>& out, bool firstOnly) {
    if (transform->gameObject()->name == name) {
        out.push_back(transform);
        if (firstOnly) {
            return;
        }
    }
    for (engine::Transform* child : transform->children()) {
        Collect(child, name, out, firstOnly);
        // Ends the loop at each level once a child's subtree held a match. A non-empty out is the
        // sign of success, so a firstOnly search must begin with an empty list.
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

engine::Transform* QuorvExpand::FindRecurive(engine::Transform* transform, std::string_view name) {
    if (!transform) {
        return nullptr;
    }
    std::vector<engine::Transform*> found;
    Collect(transform, name, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<engine::Transform*> QuorvExpand::FindMultiRecurive(engine::Transform* transform,
                                                               std::string_view name) {
    std::vector<engine::Transform*> found;
    if (transform) {
        Collect(transform, name, found, false);
    }
    return found;
}

void QuorvExpand::SetLayerRecurive(engine::GameObject* go, int layer) {
    if (!go) {
        return;
    }
    go->SetLayer(layer);
    for (engine::Transform* child : go->transform()->children()) {
        SetLayerRecurive(child->gameObject(), layer);
    }
}

void QuorvExpand::DonDestoryOnLoad(engine::GameObject* go) {
    engine::DontDestroyOnLoad(go);
}

} // namespace Framework
