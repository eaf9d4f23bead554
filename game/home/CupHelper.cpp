#include "game/home/CupHelper.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

// Placeholder bodies for the shared interface; the owner of this class replaces the whole file.
void CupHelper::Fields(engine::FieldVisitor& visitor) {
    visitor("cameraOffset", cameraOffset);
    visitor("cameraSpeed", cameraSpeed);
}
engine::Task CupHelper::AddCups(int) {
    co_return;
}
void CupHelper::PlayCupsDown() {}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::CupHelper)
