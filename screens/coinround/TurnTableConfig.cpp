/*
 * Exposes the arrow's speed to the field visitor by name and registers the component type with the
 * engine.
 */
#include "screens/coinround/TurnTableConfig.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

void TurnTableConfig::Fields(engine::FieldVisitor& visitor) {
    visitor("rollingSpeed", rollingSpeed);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::TurnTableConfig)
