#pragma once

#include "ai/states/RoleAIStateBase.h"
#include "ai/utility/HidePointData.h"

#include <array>
#include <glm/vec3.hpp>

namespace Zor {

class Role;

// Hiding (action Hide): behind a wall from the nearest threat, away from a near edge or an attacker,
// or counter-attacking when the defend roll says so.
class RoleHideState : public RoleAIStateBase {
public:
    // What the state is doing now.
    enum class HideState { Null = 0, RandomMove = 1, LeaveEdge = 2, Leave = 3, DoHide = 4, Atk = 5 };
    // Hide points gathered per step, and directions tried to leave an edge or an attacker.
    static constexpr int kHidePointCount = 10;
    static constexpr int kDirCount = 6;

    explicit RoleHideState(RoleAIFSM* machine);

    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

    // Takes the hide point and walks to it.
    void DoHide(const HidePointData& data);
    // Leaves the current sub-state and enters the new one.
    void SetState(HideState next);
    // A random hide point from the target behind the walls around, else away from the edge or target.
    void FindOtherHidePoints(Role* target);
    // The nearest edge is within a step; fills tempDirs with the ways inward.
    bool IsNearEdge();
    // Walks inward from the edge, as far from the target as it can.
    void LeaveEdge();
    // Walks away from the target.
    void LeaveAway();

    // The sub-state now.
    HideState state = HideState::Null;
    // The character hidden from or fled from.
    engine::Ref<Role> targetRole;
    // The flee point; +infinity when none.
    glm::vec3 targetPoint{0.0f};
    // Hide points found this step.
    std::array<HidePointData, kHidePointCount> canHidePoints{};
    // Directions tried to leave an edge.
    std::array<glm::vec3, kDirCount> tempDirs{};
    // The chosen hide point; its tag is set while walking to it.
    HidePointData hidePointData;

private:
    // A flee starts with no flee point and the controller's target as the one fled from; false without
    // a controller.
    bool StartFlee();
    // Walks to the flee point in the sub-state next when one was found, else wanders.
    void EndFlee(bool found, HideState next);
    // The point one state step along the flat direction from the character's ground point, when it is
    // walkable: its sampled mesh position goes to point.
    bool StepPoint(const glm::vec3& dir, glm::vec3& point) const;
};

} // namespace Zor
