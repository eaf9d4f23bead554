#include "game/MapManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

void MapManager::Fields(engine::FieldVisitor& visitor) {
    visitor("radius", radius);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::MapManager)
