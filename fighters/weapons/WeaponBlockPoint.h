#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Zor {

class Weapon;

// Marks a collider of a blocking weapon, so that a bullet touching it finds the weapon and its holder.
class WeaponBlockPoint : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // The weapon this collider belongs to, set on the template.
    engine::Ref<Weapon> weapon;
};

} // namespace Zor
