#pragma once

#include "ai/states/RoleAIStateBase.h"

#include <array>
#include <glm/vec3.hpp>

namespace Zor {

class Role;
struct AttackInfo;

// Chasing and attacking (action Attack): each step picks the nearest attackable character, attacks it
// when the current target is in range, chases otherwise, and gives up a chase that lands no hit.
class RoleTraceState : public RoleAIStateBase {
public:
    // What the state is doing now.
    enum class TraceState { Null = 0, Trace = 1, Atk = 2, RandomMove = 3 };
    // Points tried around a target for a shooting position.
    static constexpr int kAroundPointCount = 12;

    explicit RoleTraceState(RoleAIFSM* machine);
    ~RoleTraceState() override;

    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

    // A successful attack of the character restarts the chase time.
    void OnAtkSuccess(const AttackInfo& info);
    // Leaves the current sub-state and enters the new one (Trace and Atk also when already in them).
    void SetState(TraceState next);
    // The destination near the target: a reachable shooting position for a shooting weapon, else
    // the target's navigation position.
    void GetRoundPoint(Role* target, glm::vec3& point);

    // The sub-state now.
    TraceState state = TraceState::Null;
    // The character the next sub-state takes as target.
    engine::Ref<Role> tempTargetRole;
    // The character chased or attacked.
    engine::Ref<Role> traceRole;
    // Seconds spent on traceRole.
    float traceTime = 0;
    // Scratch points around a target, shared by every fighter within one call.
    static inline std::array<glm::vec3, kAroundPointCount> tempTargetRoleAroundPoints{};

private:
    // Leaves the character's attack-success event, while the character is still there.
    void StopListening();
};

} // namespace Zor
