#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace Zor {

// An island of the home scene that the cup track reveals: shown, it plays its reveal animation and the
// user's camera visits it for a few seconds.
class HomeIsland : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    // A visit cut short (the island hidden or gone with the scene) still gives camera and input back.
    void OnDisable() override;

    // The camera's pose during the visit; set on the scene.
    engine::Ref<engine::Transform> cameraPos;
    // Fraction of the way the camera covers each frame.
    float cameraMoveSpeed = 0.1f;

    // The camera and input are taken by a visit of this island.
    bool visiting() const { return visiting_; }

protected:
    // Activates the island, plays the state, lets the island refresh what it shows and, while it stays
    // shown, runs a visit of `stay` seconds.
    void Reveal(const char* state, float stay);
    // What the island refreshes between its animation and the visit.
    virtual void OnRevealed() {}
    // The island's animator, on it or under it.
    void FindAnimator();

    engine::Ref<engine::Animator> _animator;

private:
    void PlayAnimation(const char* state);
    void StartVisit(float stay);
    engine::Task Visit(float stay);
    void EndVisit();

    bool visiting_ = false;
};

} // namespace Zor
