/*
 * Launches a character that enters the trigger. PushableRole filters out other colliders and
 * characters still waiting, the ragdoll gets one impulse, and RecordPush begins the wait of
 * kPushInterval.
 */
#include "fighters/hazards/RolePushObj.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void RolePushObj::Fields(engine::FieldVisitor& visitor) {
    visitor("force", force);
    visitor("forwardRatio", forwardRatio);
}

void RolePushObj::OnTriggerEnter(engine::Collider* other) {
    Role* role = PushableRole(other);
    if (!role) {
        return;
    }
    if (APRController* apr = role->apr.get()) {
        using Framework::MathUtil;
            const glm::vec3 facing = MathUtil::Normalize(MathUtil::ClearY(RootOf(*role).forward()));
        // The upward part keeps its full weight whatever the ratio. With forwardRatio 0.5 the
        // direction is about 0.89 up and 0.45 forward, so force 30 gives 26.8 up and 13.4 forward.
        const glm::vec3 dir = MathUtil::Normalize(glm::vec3(0, 1, 0) + facing * forwardRatio);
        apr->AddForce(dir * force, engine::ForceMode::Impulse);
    }
    RecordPush(role, kPushInterval);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RolePushObj)
