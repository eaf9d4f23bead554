#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>
#include <string>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace Zor {

class Role;

// A coin or diamond of the coin round, pooled by kind: thrown onto the arena with a fading push, it
// remembers the fighter that last pushed it and pays that fighter's slot once when it leaves the arena.
class BonusPushObj : public engine::Behaviour {
public:
    static constexpr const char* kCoinID = "BonusCoin";
    static constexpr const char* kDiamondID = "BonusDiamond";
    // A push weaker than this has faded out.
    static constexpr float kMinForwardForce = 0.1f;

    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;

    // Back in play: nobody has pushed it, it is on the arena, and it starts with that push, which
    // shrinks by the factor every physics step.
    void Init(const glm::vec3& force, float interpolate);
    // The physics step while the coin is in play: the fading spawn push.
    void OnFixedUpdate();
    // It has left the arena: its last pusher's slot is paid.
    void OnOutSide();
    void SetHitRole(Role* role);
    // Still on the arena, so it can be pushed and paid.
    bool CanEat() const { return !isOutside; }

    // What it pays as: kCoinID or kDiamondID.
    std::string itemID;
    // How much it pays.
    int count = 1;
    // Its body and collider, found when it is made.
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Collider> col;
    // The fighter that pushed it last; null until someone does.
    engine::Ref<Role> lastHitRole;
    // It has been judged off the arena and paid.
    bool isOutside = false;
    // Its key among the coins in play.
    int idx = -1;
    // Its kind's pool key.
    std::string prefabName;
    // What remains of the spawn push, a continuous force.
    glm::vec3 forwardForce{0};
    // The push's factor per physics step, in [0, 1].
    float interpol = 0;
};

} // namespace Zor
