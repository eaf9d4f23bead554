/*
 * Exposes the ragdoll reference to the field visitor and registers the component, with no
 * per-frame or contact work.
 */
#include "fighters/ragdoll/dormant/FeetContact.h"

#include "fighters/ragdoll/APRController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

void FeetContact::Fields(engine::FieldVisitor& visitor) {
    visitor("APR_Player", APR_Player);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::FeetContact)
