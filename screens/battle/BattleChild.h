#pragma once

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>
#include <string_view>

namespace Zor {

// Finds the children a battle screen's code asks for under its view by path; a missing child (or one
// without the component asked for) is an error line naming the template and the path, and null.
struct BattleChild {
    engine::GameObject* view = nullptr;
    std::string_view templateName;

    engine::GameObject* Object(std::string_view path) const {
        engine::Transform* found = view ? view->transform()->Find(path) : nullptr;
        if (!found) {
            Missing(path, "");
            return nullptr;
        }
        return found->gameObject();
    }

    template <class T> T* Get(std::string_view path) const {
        engine::GameObject* go = Object(path);
        T* component = go ? go->GetComponent<T>() : nullptr;
        if (go && !component) {
            Missing(path, " with the component asked for");
        }
        return component;
    }

private:
    void Missing(std::string_view path, std::string_view what) const {
        engine::Log::Error(std::string(templateName) + ": no child \"" + std::string(path) + "\"" +
                           std::string(what));
    }
};

} // namespace Zor
