#pragma once

#include "fighters/role/AttackInfo.h"
#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"

#include "engine/scene/Transform.h"

#include <glm/vec3.hpp>

namespace tests {

// A scripted hit that throws a fighter off the arena, delivered the way a weapon's hit is (so the
// fighter stops walking for the hit's time and remembers its attacker), pushing it away from the
// arena's centre and a little upwards; a fighter standing on the centre goes along +x.
struct Knock {
    // Knock-back impulse on the root at the first step, decaying by the factor at every step after.
    float force = 1400;
    float decrease = 0.85f;
    // Seconds the fighter reacts to the hit without walking.
    float time = 1.0f;
    // Upward part of the knock-back direction.
    float lift = 0.35f;
};

// False when the fighter has no root to shove or will not take a hit from that attacker now (nobody's
// hit, a hit while it is still reacting to the last one).
inline bool KnockOff(Zor::Role& victim, Zor::Role* attacker, const glm::vec3& centre, const Knock& knock = {}) {
    if (!victim.rCurPosRoot || !victim.CanBeHit(attacker)) {
        return false;
    }
    const glm::vec3 at = victim.rCurPosRoot->position();
    glm::vec3 away = Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(at - centre));
    if (away == glm::vec3(0)) {
        away = {1, 0, 0};
    }
    Zor::AttackInfo info;
    info.attacker = attacker;
    info.victim = &victim;
    info.hitPoint = at;
    info.hitDir = away;
    info.hitYOffset = knock.lift;
    info.hitForce = knock.force;
    info.hitTime = knock.time;
    info.hitForceDecrease = knock.decrease;
    victim.OnBeHit(info, true);
    return true;
}

} // namespace tests
