/*
 * Runs the stages of a shrinking circle as a chain of countdowns. Start resets the circle and
 * begins a wait, whose end triggers StartShrinkCircle; that stage's countdown triggers
 * OnShrinkEnd, which moves on to the next wait. Init must bind both callbacks before Start hands
 * them to the countdowns. Other code follows along through the three hooks and the current circle,
 * while OnUpdate handles the frames inside a stage.
 */
#include "game/arena/ShrinkCircleHandler.h"

#include "framework/util/PosUtility.h"
#include "game/Main.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

void ShrinkCircleHandler::Fields(engine::FieldVisitor& visitor) {
    visitor("shrinkCircleList", shrinkCircleList);
}

void ShrinkCircleHandler::Init() {
    WaitEndCDAction = Framework::Bind<&ShrinkCircleHandler::StartShrinkCircle>(this);
    ShrinkEndCDAction = Framework::Bind<&ShrinkCircleHandler::OnShrinkEnd>(this);
}

// A first stage without a wait clears the handler at once, which also sets the radius given here
// back to 0.
void ShrinkCircleHandler::Start(const glm::vec3& centerPoint, float radius, bool immediate) {
    shrinking_ = false;
    curShrinkIdx = 0;
    curRadius_ = radius;
    initRadius_ = radius;
    startShrinkRadius = radius;
    initCenterPoint_ = centerPoint;
    curCenterPoint_ = centerPoint;
    immidiateShrink = immediate;
    StartWait();
}

void ShrinkCircleHandler::End() {
    Clear();
}

void ShrinkCircleHandler::OnUpdate() {
    if (shrinking_) {
        Shrinking();
    }
}

void ShrinkCircleHandler::StartWait() {
    shrinking_ = false;
    const ShrinkCricleData* stage = curShrinkCircleData();
    if (!stage || stage->interval <= 0) {
        Clear();
        return;
    }
    // The old wait is removed first so that a repeated call leaves one pending.
    Main::RemoveCountdown(waitCountdown);
    waitCountdown = Main::RegistCountdown(stage->interval, WaitEndCDAction);
}

void ShrinkCircleHandler::StartShrinkCircle(const std::any&) {
    const ShrinkCricleData* stage = curShrinkCircleData();
    if (!stage) {
        return;
    }
    // Shrinking from 50 to 30 gives 20, which the frame step spreads over shrinkTime.
    shrinkingDistance = startShrinkRadius - stage->finalRadius;
    targetCenterPoint_ =
        Framework::PosUtility::GetCircleRandomPoint(curCenterPoint_, stage->circleMinOffset, stage->circleMaxOffset);
    centerOffset = targetCenterPoint_ - curCenterPoint_;
    shrinking_ = true;
    Main::RemoveCountdown(shrinkCricleCountdown);
    shrinkCricleCountdown = Main::RegistCountdown(stage->shrinkTime, ShrinkEndCDAction);
    // Raised last, so listeners find the target centre and the running state already set.
    ShrinkStartAction.Invoke();
}

void ShrinkCircleHandler::OnShrinkEnd(const std::any&) {
    const ShrinkCricleData* stage = curShrinkCircleData();
    if (!stage) {
        return;
    }
    // Sets the exact end values, so rounding in the frame steps does not carry into the next
    // stage.
    curRadius_ = stage->finalRadius;
    startShrinkRadius = stage->finalRadius;
    curCenterPoint_ = targetCenterPoint_;
    shrinking_ = false;
    const int32_t next = curShrinkIdx + 1;
    // After the last stage the index stays where it is and the handler is not cleared, so the
    // final circle remains readable.
    const bool hasNext = next < static_cast<int32_t>(shrinkCircleList.size());
    if (hasNext) {
        curShrinkIdx = next;
    }
    // The finished stage is delivered before the next one waits: a next stage without a wait clears
    // the hooks, and the arena must still take this stage's circle.
    ShrinkEndAction.Invoke();
    // A listener may have cleared or restarted the handler, leaving the index at -1 or 0; next is
    // at least 1, so the comparison then stops a stray wait.
    if (hasNext && curShrinkIdx == next) {
        StartWait();
    }
}

void ShrinkCircleHandler::Shrinking() {
    ShrinkingAction.Invoke();
    // Looked up after the hook, because a listener may have cleared the stage.
    const ShrinkCricleData* stage = curShrinkCircleData();
    if (immidiateShrink || !stage || stage->shrinkTime <= 0) {
        return;
    }
    // The share of the stage this frame covers: 0.02 s of 10 s is 0.002, so a distance of 20
    // shrinks by 0.04.
    const float step = engine::Time::deltaTime() / stage->shrinkTime;
    curRadius_ -= shrinkingDistance * step;
    curCenterPoint_ += centerOffset * step;
}

void ShrinkCircleHandler::Clear() {
    curRadius_ = 0;
    ShrinkingAction.Clear();
    ShrinkEndAction.Clear();
    ShrinkStartAction.Clear();
    curShrinkIdx = -1;
    Main::RemoveCountdown(waitCountdown);
    Main::RemoveCountdown(shrinkCricleCountdown);
}

// The pointer refers into shrinkCircleList and is valid until that list is changed.
const ShrinkCricleData* ShrinkCircleHandler::curShrinkCircleData() const {
    if (curShrinkIdx < 0 || curShrinkIdx >= static_cast<int32_t>(shrinkCircleList.size())) {
        return nullptr;
    }
    return &shrinkCircleList[static_cast<size_t>(curShrinkIdx)];
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::ShrinkCircleHandler)
