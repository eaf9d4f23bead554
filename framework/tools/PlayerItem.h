#pragma once

#include "engine/serial/AssetPath.h"
#include "engine/serial/Fields.h"

#include <string>

namespace Framework {

// One entry of the editor example's list.
struct PlayerItem {
    engine::AssetPath icon;
    engine::AssetPath prefab;
    std::string name;
    int attack = 0;

    void Fields(engine::FieldVisitor& v) {
        v("icon", icon);
        v("prefab", prefab);
        v("name", name);
        v("attack", attack);
    }
};

} // namespace Framework
