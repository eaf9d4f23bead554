/*
 * Registers the settings as a component and hands them to a field visitor, with the nested build
 * values listed flat beside the walkable layer names.
 */
#include "engine/navigation/NavMeshSettings.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

ENGINE_REGISTER_COMPONENT(engine::NavMeshSettings)

namespace engine {

void NavMeshSettings::Fields(FieldVisitor& v) {
    v("agentRadius", build.agentRadius);
    v("agentHeight", build.agentHeight);
    v("agentClimb", build.agentClimb);
    v("agentSlope", build.agentSlope);
    v("cellSize", build.cellSize);
    v("cellHeight", build.cellHeight);
    v("walkableLayers", walkableLayers);
}

} // namespace engine
