/*
 * Answers whether the agent stands on the shared navigation mesh and plans paths from its
 * transform, using its own area mask for both. The agent keeps no path itself; it fills the
 * caller's.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/navigation/NavMesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

ENGINE_REGISTER_COMPONENT(engine::NavMeshAgent)

namespace engine {

bool NavMeshAgent::isOnNavMesh() const {
    NavMeshHit hit;
    return isActiveAndEnabled() && NavMesh::SamplePosition(transform()->position(), hit, height, areaMask);
}

bool NavMeshAgent::CalculatePath(const glm::vec3& targetPosition, NavMeshPath& path) const {
    // NavMesh searches for the start in a fixed box and knows nothing of the agent, so a disabled
    // one could otherwise still get a path.
    if (!isOnNavMesh()) {
        path.ClearCorners();
        path.status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    return NavMesh::CalculatePath(transform()->position(), targetPosition, areaMask, path);
}

void NavMeshAgent::Fields(FieldVisitor& v) {
    v("radius", radius);
    v("height", height);
    v("areaMask", areaMask);
    v("autoTraverseOffMeshLink", autoTraverseOffMeshLink);
    v("autoRepath", autoRepath);
    v("autoBraking", autoBraking);
}

} // namespace engine
