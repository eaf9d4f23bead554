#pragma once

#include "game/arena/ShrinkCricleData.h"

#include "framework/countdowns/CountdownData.h"
#include "framework/events/MulticastAction.h"

#include "engine/scene/Behaviour.h"

#include <any>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace Zor {

// The arena's shrinking circle, on the scene's configuration object beside the map manager: after
// each stage's wait a stage runs for its time and ends on a smaller circle around a moved centre. The
// map manager starts it at game start, steps it each frame and clears it at game end.
class ShrinkCircleHandler : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // Binds the countdown callbacks; without it the first wait ends on nothing and no stage runs.
    void Init();
    // The behaviour's own start stays callable beside the round's.
    using engine::Behaviour::Start;
    // Starts the first stage's wait from the circle (centre on the ground plane, radius); immediate
    // moves the circle only at the end of each stage.
    void Start(const glm::vec3& centerPoint, float radius, bool immediate);
    // Back to idle: the round is over.
    void End();
    // The running stage's frame step.
    void OnUpdate();

    // Waits the current stage's interval; clears the handler when there is no stage or no wait.
    void StartWait();
    // The wait is over: picks the coming circle and runs the stage for its time.
    void StartShrinkCircle(const std::any& obj);
    // The stage's time is up: the circle becomes the stage's, then the next stage waits.
    void OnShrinkEnd(const std::any& obj);
    void Shrinking();
    // Idle again: no circle, no hooks, no countdowns.
    void Clear();

    // The stage at curShrinkIdx, or null.
    const ShrinkCricleData* curShrinkCircleData() const;
    bool shrinking() const { return shrinking_; }
    float curRadius() const { return curRadius_; }
    float initRadius() const { return initRadius_; }
    const glm::vec3& initCenterPoint() const { return initCenterPoint_; }
    const glm::vec3& curCenterPoint() const { return curCenterPoint_; }
    const glm::vec3& targetCenterPoint() const { return targetCenterPoint_; }

    // The stages in order; scene data.
    std::vector<ShrinkCricleData> shrinkCircleList;
    // Radius and centre change only at the end of each stage.
    bool immidiateShrink = false;
    // The current stage; -1 when idle.
    int32_t curShrinkIdx = -1;
    // The radius the current stage shrinks from.
    float startShrinkRadius = 0;
    // startShrinkRadius minus the stage's final radius.
    float shrinkingDistance = 0;
    // targetCenterPoint minus the centre at the stage's start.
    glm::vec3 centerOffset{0.0f};
    // Ids of the wait and stage countdowns; -1 when none.
    int32_t waitCountdown = -1;
    int32_t shrinkCricleCountdown = -1;
    // Raised each frame of a running stage, at a stage's end and at a stage's start.
    Framework::MulticastAction<> ShrinkingAction;
    Framework::MulticastAction<> ShrinkEndAction;
    Framework::MulticastAction<> ShrinkStartAction;
    // The countdown callbacks, bound by Init.
    Framework::CountdownCallback WaitEndCDAction;
    Framework::CountdownCallback ShrinkEndCDAction;

private:
    // A stage is running.
    bool shrinking_ = false;
    // The circle now, and at the start of the round; centres on the ground plane.
    float curRadius_ = 0;
    float initRadius_ = 0;
    glm::vec3 initCenterPoint_{0.0f};
    glm::vec3 curCenterPoint_{0.0f};
    // The centre the running stage moves to.
    glm::vec3 targetCenterPoint_{0.0f};
};

} // namespace Zor
