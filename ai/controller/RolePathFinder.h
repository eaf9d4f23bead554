#pragma once

#include "engine/core/Ref.h"

#include <array>
#include <glm/vec3.hpp>
#include <span>

namespace engine {
class NavMeshPath;
}

namespace Zor {

class Role;
class RoleAI;

// A character's path follower: it keeps a path's corners and points the character's outer move input
// at the next corner not yet reached, until the last one is reached and the controller is told.
class RolePathFinder {
public:
    // The arrival distance of a request that passes 0.
    static constexpr float standardArrive = 1.0f;
    // The most corners a path keeps; a longer path is cut to its first ones.
    static constexpr int kMaxCorners = 20;

    // Binds the character and clears the move data.
    void Init(Role* role);
    // Takes the corners of a complete path to the target; false for a missing, partial or invalid path.
    bool TryFindPath(const glm::vec3& target, const engine::NavMeshPath* path);
    // Takes the given corners (at most kMaxCorners) for the target.
    bool TryFindPath(const glm::vec3& target, std::span<const glm::vec3> cornerList);
    // Starts following the taken corners with this arrival distance (0 means standardArrive).
    void SetDestination(float arriveDistance);
    // Points the outer input at the next corner not yet reached; arrives after the last.
    void SetTargetDirection();
    // The last corner is reached: move data cleared, the controller's arrival called.
    void OnArrive();
    // The character's root is within fixedDistance (0 means arriveValue) + offset of position, flat.
    bool CheckIsArrival(const glm::vec3& position, float fixedDistance, float offset) const;
    // Walks again after an interruption, unless already at the final target; after a completed path
    // straight to the final target.
    void ResumeDestination();
    // Stops following; the outer input becomes zero.
    void StopDestination();
    void ClearMoveData();
    // The target is within 0.5 of the current final target.
    bool IsTargetSameAsBefore(const glm::vec3& target) const;
    // A request is being followed.
    bool HasTarget() const { return isMoving; }
    // The frame step: steers while moving.
    void OnUpdate();

    // Arrival distance of the current request.
    float arriveValue = standardArrive;
    // The final target of the current request.
    glm::vec3 curFinalTargetPos{0.0f};
    // The corner walked to.
    glm::vec3 curCorner{0.0f};
    // Index of the corner walked to; -1 before the first request.
    int curCornerIdx = -1;
    // The distance used for the corner walked to.
    float checkArrivalValue = 0;
    // The last direction written to the input.
    glm::vec3 targetDirection{0.0f};
    // A request is being followed.
    bool isMoving = false;
    // The character steered.
    engine::Ref<Role> self;
    // The path's corners, the first cornerCount in use.
    std::array<glm::vec3, kMaxCorners> corners{};
    int cornerCount = 0;

private:
    // The character's root position; false without a character or root.
    bool RootPosition(glm::vec3& root) const;
    // Writes the character's outer move input, when it has one.
    void WriteInput(float x, float z) const;
};

} // namespace Zor
