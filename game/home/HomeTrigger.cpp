#include "game/home/HomeTrigger.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

// Placeholder bodies for the shared interface; the owner of this class replaces the whole file.
void HomeTrigger::Fields(engine::FieldVisitor& visitor) {
    visitor("defaultId", defaultId);
    visitor("roleStandPos", roleStandPos);
}
void HomeTrigger::RefreshItem(const std::string&) {}
void HomeTrigger::Reset() {}
void HomeTrigger::PlayDiamond() {}
HomeTrigger* HomeTrigger::curTrigger() {
    return nullptr;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::HomeTrigger)
