#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace engine {
class Collider2D;
class Collision2D;
} // namespace engine

namespace Framework {

// Relays its object's physics notifications to whoever set the callbacks (an item's child collider
// telling its item). The 2D relays stand ready for 2D physics, which the game never runs.
class CollisionPasser : public engine::Component {
public:
    std::function<void(const engine::Collision&)> onCollisionEnter;
    std::function<void(const engine::Collision&)> onCollisionExit;
    std::function<void(engine::Collider*)> onTriggerEnter;
    std::function<void(engine::Collider*)> onTriggerExit;
    std::function<void(const engine::Collision2D&)> onCollisionEnter2D;
    std::function<void(const engine::Collision2D&)> onCollisionExit2D;
    std::function<void(engine::Collider2D*)> onTriggerEnter2D;
    std::function<void(engine::Collider2D*)> onTriggerExit2D;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision);
    void OnCollisionExit2D(const engine::Collision2D& collision);
    void OnTriggerEnter2D(engine::Collider2D* other);
    void OnTriggerExit2D(engine::Collider2D* other);
};

} // namespace Framework
