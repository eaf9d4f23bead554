/*
 * Stores the length of the relative velocity when a contact begins, so direction is lost: (3, 0,
 * 4) gives 5. Every measured contact overwrites the value, even a softer one.
 */
#include "fighters/ragdoll/dormant/ImpactContact.h"

#include "fighters/ragdoll/APRController.h"

#include "engine/physics/Collision.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <glm/geometric.hpp>

namespace Zor {

void ImpactContact::Fields(engine::FieldVisitor& visitor) {
    visitor("APR_Player", APR_Player);
}

void ImpactContact::OnCollisionEnter(const engine::Collision& collision) {
    if (APR_Player) {
        lastImpactSpeed = glm::length(collision.relativeVelocity);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::ImpactContact)
