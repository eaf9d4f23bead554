/*
 * Turns a collision with a character into one push on its ragdoll. PushHazard decides whether the
 * collider belongs to a character that may be pushed now, the first contact point gives the
 * direction, and RecordPush then starts the wait.
 */
#include "fighters/hazards/CommonHitItem.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"

#include "engine/physics/Collision.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void CommonHitItem::Fields(engine::FieldVisitor& visitor) {
    visitor("force", force);
    visitor("mode", mode);
    visitor("forwardRatio", forwardRatio);
}

void CommonHitItem::OnCollisionEnter(const engine::Collision& contact) {
    Role* role = PushableRole(contact.collider);
    if (!role) {
        return;
    }
    APRController* apr = role->apr.get();
    if (apr && contact.contactCount() > 0) {
        using Framework::MathUtil;
        // Touched right under the root there is no side to push away from: the push goes straight up.
        const glm::vec3 away = MathUtil::Normalize(MathUtil::ClearY(RootOf(*role).position() - contact.GetContact(0).point));
        // With forwardRatio 0.5 both parts weigh the same, so the push leaves at 45 degrees: force
        // 30 becomes about 21.2 up and 21.2 sideways.
        const glm::vec3 dir =
            MathUtil::Normalize(glm::vec3(0, 1, 0) * (1 - forwardRatio) + away * forwardRatio);
        apr->AddForce(dir * force, mode);
    }
    // The wait starts even when no ragdoll or contact point was found and no force was added.
    RecordPush(role, kPushInterval);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::CommonHitItem)
