/*
 * Gives the AI controller its walking orders and hands them to the path follower. A target point
 * gets a path computed over the navigation mesh here, while the other two overloads take a path or
 * corners made elsewhere. Each overload first lets the follower accept the route through
 * TryFindPath, and only then starts the walk with its arrival distance.
 */
#include "ai/controller/RoleAI.h"
#include "ai/controller/RolePathFinder.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/navigation/NavMesh.h"

namespace Zor {

bool RoleAI::SetDestination(const glm::vec3& target, float arriveDistance) {
    if (!pathFinder || !navAgent) {
        return false;
    }
    NavMeshPoolMgr& pool = PoolMgrCollection::navMeshPathMgr;
    const std::shared_ptr<NavMeshPoolObj> borrowed = pool.Spawn();
    engine::NavMeshPath* path = borrowed ? &borrowed->path : nullptr;
    // The path starts at navPosition, the ground point, and a pool that yields no object counts as
    // no path found.
    const bool found = path &&
                       engine::NavMesh::CalculatePath(navPosition, target, engine::NavMesh::AllAreas, *path) &&
                       pathFinder->TryFindPath(target, path);
    // Back before following: an arrival at once may ask for the next path inside this call.
    pool.Despawn(borrowed);
    if (found) {
        StopRandomMove();
        pathFinder->SetDestination(arriveDistance);
    } else {
        // Standing still where no path leads makes an easy target; wandering finds a way out.
        StartRandomMove();
    }
    // True also when the random walk was started instead, so callers can't read it as "a path
    // exists".
    return true;
}

void RoleAI::SetDestination(const engine::NavMeshPath& path, Role* target, const glm::vec3& targetPoint,
                            float arriveDistance) {
    SetLookAtTargetRole();
    SetTargetRole(target);
    if (pathFinder && pathFinder->TryFindPath(targetPoint, &path)) {
        pathFinder->SetDestination(arriveDistance);
    }
}

// Unlike the point overload, a refused route returns false and starts no random walk.
bool RoleAI::SetDestination(const glm::vec3& target, float arriveDistance, std::span<const glm::vec3> corners) {
    if (!pathFinder || !pathFinder->TryFindPath(target, corners)) {
        return false;
    }
    pathFinder->SetDestination(arriveDistance);
    return true;
}

void RoleAI::StopDestination() {
    if (pathFinder) {
        pathFinder->ClearMoveData();
    }
}

void RoleAI::ResumeDestination() {
    if (pathFinder) {
        pathFinder->ResumeDestination();
    }
}

bool RoleAI::HasTargetPoint() const {
    return pathFinder && pathFinder->isMoving;
}

bool RoleAI::GetTargetPoint(glm::vec3& point) const {
    if (!pathFinder) {
        point = glm::vec3(0.0f);
        return false;
    }
    point = pathFinder->curFinalTargetPos;
    return true;
}

} // namespace Zor
