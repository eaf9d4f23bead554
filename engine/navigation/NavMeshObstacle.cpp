/*
 * Registers the obstacle as a component and hands its shape data to a field visitor, each value
 * under a fixed name.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

ENGINE_REGISTER_COMPONENT(engine::NavMeshObstacle)

namespace engine {

void NavMeshObstacle::Fields(FieldVisitor& v) {
    v("shape", shape);
    v("center", center);
    v("size", size);
    v("radius", radius);
    v("height", height);
    v("carving", carving);
}

} // namespace engine
