/*
 * Forwards eight physics notifications, four 3D and four 2D, to the std::function held in the
 * matching slot. Each handler is a single call to the shared Relay helper, which drops the
 * notification when its slot is empty, so a user sets just the callbacks it needs. The macro at
 * the end registers the component type with the engine.
 */
#include "framework/util/CollisionPasser.h"

#include "engine/scene/ComponentRegistry.h"

namespace Framework {

namespace {

template <class Callback, class Argument> void Relay(const Callback& callback, Argument&& argument) {
    // Calling an empty std::function throws std::bad_function_call, so an unset slot is skipped.
    if (callback) {
        callback(std::forward<Argument>(argument));
    }
}

} // namespace

void CollisionPasser::OnCollisionEnter(const engine::Collision& collision) {
    Relay(onCollisionEnter, collision);
}
void CollisionPasser::OnCollisionExit(const engine::Collision& collision) {
    Relay(onCollisionExit, collision);
}
void CollisionPasser::OnTriggerEnter(engine::Collider* other) {
    Relay(onTriggerEnter, other);
}
void CollisionPasser::OnTriggerExit(engine::Collider* other) {
    Relay(onTriggerExit, other);
}
void CollisionPasser::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Relay(onCollisionEnter2D, collision);
}
void CollisionPasser::OnCollisionExit2D(const engine::Collision2D& collision) {
    Relay(onCollisionExit2D, collision);
}
void CollisionPasser::OnTriggerEnter2D(engine::Collider2D* other) {
    Relay(onTriggerEnter2D, other);
}
void CollisionPasser::OnTriggerExit2D(engine::Collider2D* other) {
    Relay(onTriggerExit2D, other);
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::CollisionPasser)
