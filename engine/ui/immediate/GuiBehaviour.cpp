/*
 * Joins the GUI pass on enable, installing the system first, and leaves on disable.
 */
#include "engine/ui/immediate/GuiBehaviour.h"

#include "engine/ui/immediate/GuiSystem.h"

namespace engine {

void GuiBehaviour::OnEnable() {
    GuiSystem::Install();
    GuiSystem::Get().Add(this);
}

void GuiBehaviour::OnDisable() {
    GuiSystem::Get().Remove(this);
}

} // namespace engine
