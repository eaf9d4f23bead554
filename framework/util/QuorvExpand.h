#pragma once

#include "engine/scene/GameObject.h"

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace Framework {

// Extension helpers for scene objects.
class QuorvExpand {
public:
    // The component of kind T on the object, added when it has none.
    template <class T> static T* GetOrAddCmpt(engine::GameObject* go) {
        if (T* existing = go->GetComponent<T>()) {
            return existing;
        }
        return go->AddComponent<T>();
    }

    static glm::vec3 YZero(const glm::vec3& vec) { return {vec.x, 0.0f, vec.z}; }

    // The first node so named among the node itself and all its descendants, inactive ones
    // included, depth first with the node itself first; null when there is none.
    static engine::Transform* FindRecurive(engine::Transform* transform, std::string_view name);
    // Every such node, in the same order.
    static std::vector<engine::Transform*> FindMultiRecurive(engine::Transform* transform,
                                                             std::string_view name);
    // The layer of the object and of all its descendants, inactive ones included.
    static void SetLayerRecurive(engine::GameObject* go, int layer);
    static void DonDestoryOnLoad(engine::GameObject* go);

private:
    static void Collect(engine::Transform* transform, std::string_view name,
                        std::vector<engine::Transform*>& out, bool firstOnly);
};

} // namespace Framework
