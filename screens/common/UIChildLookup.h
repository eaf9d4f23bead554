#pragma once

#include "engine/scene/GameObject.h"

#include <string>
#include <string_view>

namespace Zor {

// Finds the widgets a screen handler needs under its screen object. A child that is missing from
// the template (or lacks the asked component) is an error line naming the template and the child,
// and null for the caller to skip: a broken template shows a screen with a dead widget, not a crash.
class UIChildLookup {
public:
    // The object at `path` (names separated by '/') under `screen`, inactive ones included.
    static engine::GameObject* Find(engine::GameObject* screen, std::string_view path);

    // The component T of the object at `path`; an empty path asks the screen object itself.
    template <class T> static T* Find(engine::GameObject* screen, std::string_view path) {
        engine::GameObject* child = path.empty() && screen ? screen : Find(screen, path);
        if (!child) {
            return nullptr;
        }
        T* component = child->GetComponent<T>();
        if (!component) {
            ReportMissing(screen, path, "asked component");
        }
        return component;
    }

    // The template a screen object was made from: its name without the instancing suffix.
    static std::string TemplateName(const engine::GameObject* screen);

private:
    static void ReportMissing(const engine::GameObject* screen, std::string_view path, std::string_view what);
};

} // namespace Zor
