#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace Zor {

// A camera zone of the home island: while the user's character stands in it, after the landing, the
// camera takes a set view; when the character has left every zone it entered, the camera goes back.
class WeaponViewTrigger : public engine::Behaviour {
public:
    // Camera rates: toward the view relative to the rig, and toward a target's view in the world.
    static constexpr float kRigRate = 0.03f;
    static constexpr float kTargetRate = 0.15f;

    void Fields(engine::FieldVisitor& visitor) override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // How many zones the character stands in, as counted at their entries.
    static int inTrigger() { return _inTrigger; }

    // The camera's position: relative to its rig without a target, else from the target's position.
    glm::vec3 offset{0, 5, -7.34f};
    // The camera's pitch in degrees.
    float angle = 30;
    engine::Ref<engine::GameObject> target;

private:
    // Leaves the count for this zone's counted entry; true when it was the last zone.
    bool Uncount();

    static inline int _inTrigger = 0;
    // This zone's entry was counted and its exit has not come yet.
    bool _counted = false;
};

} // namespace Zor
