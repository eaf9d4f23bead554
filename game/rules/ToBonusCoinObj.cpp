/*
 * Passes the jump timer alone to the field visitor; the other members stay out of it.
 */
#include "game/rules/ToBonusCoinObj.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

void ToBonusCoinObj::Fields(engine::FieldVisitor& visitor) {
    visitor("stayJumpTimer", stayJumpTimer);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::ToBonusCoinObj)
