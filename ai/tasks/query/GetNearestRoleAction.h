#pragma once

#include "ai/tasks/query/RoleQueryAction.h"

#include "engine/navigation/NavMeshPath.h"

#include <vector>

namespace Zor {

// Picks the nearest character in play that the character can walk to, optionally keeping its current
// target by chance when that one is still reachable, and sends the controller after it.
class GetNearestRoleAction : public RoleQueryAction {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    void OnStart() override;
    engine::behavior::TaskStatus OnUpdate() override;
    void OnReset() override { target = {}; }

    // Output: the character chosen.
    engine::behavior::SharedRef<engine::behavior::SharedObject> target;
    // Output: the path length left to it, the largest float without a path.
    engine::behavior::SharedRef<engine::behavior::SharedFloat> nearestDistance;
    // No character farther than this is chosen.
    engine::behavior::SharedRef<engine::behavior::SharedFloat> maxDistance;
    // Asset data: the current target may be kept over a nearer one.
    bool targetCompare = false;
    // The path to the chosen character and its corners.
    engine::NavMeshPath path;
    std::vector<glm::vec3> corners;

private:
    // Keeps the controller's current target over the found one by chance when it is still enabled and
    // reachable by a complete path.
    void KeepCurrentTargetByChance(Role* found);
};

} // namespace Zor
