#pragma once

#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Zor {

// One kind of coin the coin round throws: its template and how often it comes, and the pool the
// round keeps of it.
struct BattleCoinData {
    void Fields(engine::FieldVisitor& visitor) {
        visitor("prefab", prefab);
        visitor("priority", priority);
    }

    // The template every coin of the kind is copied from; a hidden object of the scene.
    engine::Ref<engine::GameObject> prefab;
    // Its weight when a kind is drawn.
    int priority = 0;
    // The kind's share of the most coins in play, at least 1: its pool's size.
    int expectedCount = 0;
    // The template's name, which keys the kind's pool.
    std::string key;
};

} // namespace Zor
