#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <any>
#include <glm/vec3.hpp>

namespace Zor {

class Rooster;

// The kinematic rooster's walk: its body walks along the finger's offset and, every few seconds, the
// rooster picks at random whether to stand or fidget while idle.
class RoosterMove : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    // Ends the idle-pose countdown.
    void OnDestroy() override;

    // With a rigid body, starts the idle-pose countdown.
    void Init(Rooster* owner);
    // The walk step; nothing without a rigid body.
    void OnUpdate();
    void OnDead();

    // The rooster moved.
    engine::Ref<Rooster> rooster;
    // Walking speed per pixel of finger offset.
    float speed = 5;
    // Walking in the last step.
    bool isMoving = false;
    // The last non-zero input as a world direction.
    glm::vec3 curInput{0};
    // When clear the rooster stands still.
    bool canMove = true;

private:
    // Picks the idle pose: standing two times in five.
    void ChooseIdle(const std::any& obj);

    // The idle-pose countdown; -1 when none runs.
    int idleCDIdx_ = -1;
};

} // namespace Zor
