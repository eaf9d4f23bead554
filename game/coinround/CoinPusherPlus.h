#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class BoxCollider;
}

namespace Zor {

class Weapon;

// The pushing plank of a coin-pusher weapon: a box whose object's position, rotation and scale say
// where the coins it shoves are. The box is scene data only; it never collides.
class CoinPusherPlus : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;

    // The box's world position; the origin without a box.
    glm::vec3 GetPushingCenter() const;
    // The box's world rotation; no turn without a box.
    glm::quat GetPushingRotation() const;
    // The box's full size in world units.
    glm::vec3 GetPushingExtends() const { return lossyScale; }

    // The weapon this pusher belongs to.
    engine::Ref<Weapon> weapon;
    // The pushing box.
    engine::Ref<engine::BoxCollider> col;
    // The box object's world scale when the pusher was made, its full size.
    glm::vec3 lossyScale{0};
};

} // namespace Zor
