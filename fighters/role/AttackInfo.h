#pragma once

#include "fighters/role/HitObjType.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace Zor {

class Role;

// One hit, copied on every hand-over.
struct AttackInfo {
    // A copy without the suction-hold details, which belong to the hold that made this one.
    AttackInfo Clone() const {
        AttackInfo copy = *this;
        copy.absorpedAtk = false;
        copy.absorpedAngle = 0;
        return copy;
    }

    // Who deals the hit; may be absent.
    engine::Ref<Role> attacker;
    // Who takes it.
    engine::Ref<Role> victim;
    // The weapon's or bullet's damage value; carried, read by no rule.
    int32_t damage = 0;
    // Vertical part given to the knock-back direction before it is normalised.
    float hitYOffset = 0;
    HitObjType hitObjType = HitObjType::Null;
    BulletHitType bulletHitType = BulletHitType::Null;
    // Where the hit happened.
    glm::vec3 hitPoint{0};
    // Knock-back direction of hits that do not push away from the hit point.
    glm::vec3 hitDir{0};
    // Knock-back force.
    float hitForce = 0;
    // The hit is a suction weapon's hold on the victim.
    bool absorped = false;
    // With absorped: the held victim's own attack is not interrupted.
    bool absorpedAtk = false;
    // The holding weapon's suction angle; carried, read by no rule.
    float absorpedAngle = 0;
    // Seconds the hit reaction lasts.
    float hitTime = 0;
    // Factor on the knock-back force at every physics step while the hit lasts.
    float hitForceDecrease = 0;
    // The bullet row of a bullet hit; empty for other hits.
    std::string bulletId;
    // The hit earns the attacker no energy.
    bool notAddEnergy = false;
    // Where the bullet started.
    glm::vec3 startPos{0};
};

} // namespace Zor
