/*
 * Serializes the parts of a limb template that grafting needs: RoleSkin reads them to attach the
 * limb, and again to take it off.
 */
#include "fighters/bodyparts/BodyPartHolder.h"

#include "fighters/ragdoll/APRPartHolder.h"

#include "engine/render/components/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void BodyPartHolder::Fields(engine::FieldVisitor& visitor) {
    visitor("aprHoldersList", aprHoldersList);
    visitor("weaponRootsList", weaponRootsList);
    visitor("rootBone", rootBone);
    visitor("smr", smr);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::BodyPartHolder)
