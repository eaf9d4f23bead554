/*
 * Reports where a pushing box is, how it is turned and how large it is, reading position and
 * rotation live but the size once.
 */
#include "game/coinround/CoinPusherPlus.h"

#include "fighters/weapons/Weapon.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void CoinPusherPlus::Fields(engine::FieldVisitor& visitor) {
    visitor("weapon", weapon);
    visitor("col", col);
}

void CoinPusherPlus::Awake() {
    if (const engine::BoxCollider* box = col.get()) {
        // Later scaling of the box is not seen, and without a box the size stays zero.
        lossyScale = box->transform()->lossyScale();
    }
}

glm::vec3 CoinPusherPlus::GetPushingCenter() const {
    const engine::BoxCollider* box = col.get();
    return box ? box->transform()->position() : glm::vec3(0);
}

glm::quat CoinPusherPlus::GetPushingRotation() const {
    const engine::BoxCollider* box = col.get();
    return box ? box->transform()->rotation() : glm::quat(1, 0, 0, 0);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::CoinPusherPlus)
