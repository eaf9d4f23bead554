#pragma once

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace Zor {

// The cup podium: the stored cups in digit models, and the cup award after a battle.
class CupHelper : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // The podium of the loaded home scene, or null.
    static inline engine::Ref<CupHelper> instance;

    // The cup award; the home manager's cup routine waits for it.
    engine::Task AddCups(int cup);
    // The trophy sinks as the coin-round entry shows.
    void PlayCupsDown();

    glm::vec3 cameraOffset{0, 3, -5};
    float cameraSpeed = 0.04f;
    // Where the home screen floats the cup-gift marker.
    glm::vec3 cupGiftPost{0};
};

} // namespace Zor
