/*
 * Casts one physics ray built from four tree variables and reports whether it hit.
 */
#include "ai/tasks/library/RayCastObsConditional.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/physics/Physics.h"

namespace Zor {

ENGINE_REGISTER_TASK(RayCastObsConditional)

void RayCastObsConditional::Fields(engine::behavior::TaskFieldVisitor& visit) {
    visit("startPoint", startPoint);
    visit("dir", dir);
    visit("distance", distance);
    visit("layerMask", layerMask);
}

engine::behavior::TaskStatus RayCastObsConditional::OnUpdate() {
    // The zero test comes first and skips the cast, since a zero vector gives the ray no way to
    // go. It is an exact comparison, so a tiny direction is still cast.
    const bool hit = dir->Value != glm::vec3(0.0f) &&
                     engine::Physics::Raycast(startPoint->Value, dir->Value, nullptr, distance->Value,
                                              layerMask->Value);
    return hit ? engine::behavior::TaskStatus::Success : engine::behavior::TaskStatus::Failure;
}

} // namespace Zor
