#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <string>

namespace Zor {

// Root objects of the active scene whose names start with the prefix: an effect made from a template
// is a root named after it.
inline int RootsNamed(const std::string& prefix) {
    int count = 0;
    for (const engine::GameObject* root : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
        count += root->name.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

} // namespace Zor
