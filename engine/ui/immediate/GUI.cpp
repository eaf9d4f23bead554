/*
 * Forwards each static control call to the single GuiSystem, which holds the pooled controls and
 * their state.
 */
#include "engine/ui/immediate/GUI.h"

#include "engine/ui/immediate/GuiSystem.h"

namespace engine {

bool GUI::Button(const Rect& position, std::string_view label) {
    return GuiSystem::Get().Button(position, label);
}

std::string GUI::TextField(const Rect& position, std::string_view text) {
    return GuiSystem::Get().TextField(position, text);
}

} // namespace engine
