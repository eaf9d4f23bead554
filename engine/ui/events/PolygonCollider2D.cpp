/*
 * Hands the outline's points and offset to a field visitor by name, and registers the component
 * type.
 */
#include "engine/ui/events/PolygonCollider2D.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace engine {

void PolygonCollider2D::Fields(FieldVisitor& visitor) {
    visitor("points", points);
    visitor("offset", offset);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::PolygonCollider2D)
