#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace Zor {

// Writes to widgets a template may lack: a missing one was reported when it was looked up, so here it
// is only skipped.
struct UIWidgets {
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
        if (engine::GameObject* found = object.get()) {
            found->SetActive(active);
        }
    }
    static void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
        if (engine::Text* found = text.get()) {
            found->SetText(value);
        }
    }
};

} // namespace Zor
