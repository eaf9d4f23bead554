/*
 * Throws a single piece of a wall when a blow bursts it, and can remove the piece on its own after
 * the wall's wait times. Boom relies on the wall having counted the blow and freed the bodies
 * beforehand.
 */
#include "fighters/scenery/WallBoomChild.h"

#include "fighters/scenery/WallBoom.h"
#include "fighters/scenery/WallBoomData.h"
#include "framework/util/MathUtil.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/task/Wait.h"

namespace Zor {

void WallBoomChild::Boom(const WallBoomData& data) {
    const WallBoom* wall = rootBoom.get();
    if (!wall || wall->curHitTime < wall->maxHitTime) {
        return;
    }
    using Framework::MathUtil;
    // Only the first impulse spreads the burst from the wall's centre.
    const glm::vec3 outward =
        isBoom ? glm::vec3(0)
               : MathUtil::Normalize(MathUtil::ClearY(MathUtil::Normalize(
                     transform()->position() - wall->transform()->position())));
    const glm::vec3 h = MathUtil::Normalize(MathUtil::ClearY(data.hitDir));
    // With h at (0.6, 0, 0.8) and an upForceOffset of 1, the vector (0.6, 1, 0.8) normalizes to
    // about (0.42, 0.71, 0.57), so the piece flies up as well as away.
    const glm::vec3 d = MathUtil::Normalize(glm::vec3(h.x, wall->upForceOffset, h.z));
    if (engine::Rigidbody* body = rigid.get()) {
        body->AddForce(d * data.dirForce + outward * data.outerForce, engine::ForceMode::Impulse);
    }
    // Later blows still push the piece along their own direction, but without the outward share.
    isBoom = true;
}

engine::Task WallBoomChild::RemoveSelf() {
    const WallBoom* wall = rootBoom.get();
    // Both times are copied before the first wait because the wall may be gone by the time it
    // ends.
    const float downTime = wall ? wall->waitStartDownTime : 0;
    const float destroyTime = wall ? wall->waitDestroyTime : 0;
    co_await engine::WaitForSeconds(downTime);
    if (engine::MeshCollider* collider = col.get()) {
        collider->SetEnabled(false);
    }
    co_await engine::WaitForSeconds(destroyTime);
    engine::Destroy(gameObject());
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WallBoomChild)
