#pragma once

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>
#include <string_view>

namespace Zor {

// The child at path under root, or null with an error line naming the template and the child: a
// template that lacks a widget its screen asks for shows the fault and runs on without that widget.
engine::Transform* FindUIChild(engine::GameObject* root, std::string_view path, std::string_view templateName);

// The component T on the child at path, or null with an error line naming template and child.
template <class T>
T* FindUIChild(engine::GameObject* root, std::string_view path, std::string_view templateName) {
    engine::Transform* child = FindUIChild(root, path, templateName);
    T* component = child ? child->gameObject()->GetComponent<T>() : nullptr;
    if (child && !component) {
        engine::Log::Error(std::string(templateName) + ": child " + std::string(path) +
                           " is not the kind of widget the screen uses");
    }
    return component;
}

} // namespace Zor
