#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class GameObject;
class Renderer;
} // namespace engine

namespace Zor {

// The ground marker under a character: the character holds it at its root's x and z and its ground
// height every frame. It carries the super-skill progress ring and anything parked at the feet.
class RoleBottom : public engine::Behaviour {
public:
    // Shows the ring filled to the fraction (0 empty, 1 full) by sliding its texture round it.
    void UpdateBigMoveScale(float bigMovePercent);
    // Shows or hides the super-skill effect, when there is one.
    void SetBigMoveEftActive(bool isActive);
    // Parks the object at the marker, keeping its world pose, and remembers it.
    void AddChild(engine::GameObject* go);
    // Hands the object back to the character and forgets it.
    void RemoveChild(engine::GameObject* go);
    // Destroys every remembered object that still exists and forgets them all.
    void Clear();

    // The progress ring of the super-skill effect. A ring that follows the marker is a mesh: the
    // engine's particles live in world space and would stay behind.
    engine::Ref<engine::Renderer> bigMoveProcessBar;
    // Objects parked at the marker.
    std::vector<engine::Ref<engine::GameObject>> _childrenList;
    // The super-skill effect under the marker.
    engine::Ref<engine::GameObject> bigMoveEft;
};

} // namespace Zor
