#pragma once

#include "screens/ELanguageType.h"

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace Zor {

// One object of a template that is meant for one language only.
struct LanguageObjConfig {
    void Fields(engine::FieldVisitor& visitor) {
        visitor("type", type);
        visitor("obj", obj);
    }

    ELanguageType type = ELanguageType::Ch;
    engine::Ref<engine::GameObject> obj;
};

} // namespace Zor
