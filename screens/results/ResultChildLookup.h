#pragma once

#include "engine/scene/GameObject.h"

#include <string>
#include <string_view>

namespace Zor {

// Finds the widgets a result screen needs under its screen object. A child missing from the template
// (or lacking the asked component) is an error line naming the template and the child, and null for
// the caller to skip.
class ResultChildLookup {
public:
    // The object at `path` (names separated by '/') under `screen`, inactive ones included.
    static engine::GameObject* Find(engine::GameObject* screen, std::string_view path);

    // The component T of the object at `path`.
    template <class T> static T* Find(engine::GameObject* screen, std::string_view path) {
        engine::GameObject* child = Find(screen, path);
        if (!child) {
            return nullptr;
        }
        T* component = child->GetComponent<T>();
        if (!component) {
            ReportMissing(screen, path, "component");
        }
        return component;
    }

private:
    static void ReportMissing(const engine::GameObject* screen, std::string_view path, std::string_view what);
};

} // namespace Zor
