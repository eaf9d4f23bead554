#pragma once

#include "fighters/items/BaseItem.h"

namespace Zor {

struct AttackInfo;

// A limb pick-up. Free, it offers itself to a character that touches it; held, its limb hits the
// characters it touches while its holder attacks, with the numbers of its weapon.
class BodyPart : public BaseItem {
public:
    BodyPart();

    // The base pick-up steps, then the whole item hierarchy is switched off.
    void OnPickedUpSuccess(Role* role, APRPartHolder* connectedPart) override;
    // Each physics step a character's collider stays in the trigger: a pick-up try, or a hit.
    void OnTriggerStay(engine::Collider* other) override;

    // Gives the hit to its victim with knock-back, then tells its attacker.
    void HitTargetRole(const AttackInfo& info);

private:
    // The hit of the held limb on victim, when the holder attacks and the limb and victim allow it.
    void TryHitRole(Role* holder, Role* victim);
};

} // namespace Zor
