/*
 * Runs an island's reveal: activate, animate, let the subclass refresh, then lend the camera to
 * the island for a set time. The visiting_ flag pairs CameraVisit::Begin with End, whether the
 * timer or OnDisable finishes the visit.
 */
#include "game/home/HomeIsland.h"

#include "game/home/CameraVisit.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/task/Wait.h"

#include <string>

namespace Zor {

void HomeIsland::Fields(engine::FieldVisitor& visitor) {
    visitor("cameraPos", cameraPos);
    visitor("cameraMoveSpeed", cameraMoveSpeed);
}

void HomeIsland::OnDisable() {
    EndVisit();
}

void HomeIsland::FindAnimator() {
    _animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (!_animator) {
        engine::Log::Error("HomeIsland: '" + gameObject()->name + "' has no animator for its reveal");
    }
}

void HomeIsland::Reveal(const char* state, float stay) {
    gameObject()->SetActive(true);
    PlayAnimation(state);
    // Must precede StartVisit, since a subclass may hide the island here and the visit is then
    // skipped.
    OnRevealed();
    StartVisit(stay);
}

void HomeIsland::PlayAnimation(const char* state) {
    if (engine::Animator* anim = _animator.get()) {
        anim->Play(state);
    }
}

void HomeIsland::StartVisit(float stay) {
    if (!gameObject()->activeInHierarchy()) {
        // Nothing to look at: the island hid itself again.
        return;
    }
    if (!cameraPos) {
        engine::Log::Error("HomeIsland: '" + gameObject()->name + "' has no cameraPos to visit it from");
        return;
    }
    // An older visit still waiting would end the new one early: started 1 s apart with 2.5 s each,
    // the second would get just 1.5 s.
    StopAllCoroutines();
    StartCoroutine(Visit(stay));
}

engine::Task HomeIsland::Visit(float stay) {
    const engine::Transform* point = cameraPos.get();
    if (!point) {
        co_return;
    }
    visiting_ = true;
    CameraVisit::Begin(*point, cameraMoveSpeed);
    co_await engine::WaitForSeconds(stay);
    EndVisit();
}

// The flag lets an island that is not visiting be disabled without ending a visit held by another.
void HomeIsland::EndVisit() {
    if (!visiting_) {
        return;
    }
    visiting_ = false;
    CameraVisit::End();
}

} // namespace Zor
