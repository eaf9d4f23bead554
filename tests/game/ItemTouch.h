#pragma once

#include "fighters/items/BaseItem.h"
#include "fighters/items/ItemCollisionHolder.h"
#include "fighters/role/Role.h"
#include "framework/resources/ResourceManager.h"
#include "game/Main.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zor {

// A shipped template made through the run's loader and placed at the point; null (and a failure)
// when there is no such template.
inline engine::GameObject* MakeShipped(const std::string& path, const glm::vec3& at) {
    engine::GameObject* object = Main::Instance->resMng->InstantiatePrefab(path);
    EXPECT_NE(object, nullptr) << "no shipped template " << path;
    if (object) {
        object->transform()->SetPosition(at);
    }
    return object;
}

// The first collider of the character's object tree on that layer.
inline engine::Collider* ColliderOn(const Role& role, const char* layer) {
    std::vector<engine::Collider*> colliders;
    role.gameObject()->GetComponentsInChildren(colliders, true);
    for (engine::Collider* collider : colliders) {
        if (collider->gameObject()->layer() == engine::LayerMask::NameToLayer(layer)) {
            return collider;
        }
    }
    ADD_FAILURE() << "the character has no collider on " << layer;
    return nullptr;
}

// The way physics reports a collider entering an item: through the relays on its triggers.
inline void Touch(BaseItem& item, engine::Collider* other) {
    for (const engine::Ref<ItemCollisionHolder>& relay : item.collisionHolders) {
        relay->OnTriggerEnter(other);
    }
}

} // namespace Zor
