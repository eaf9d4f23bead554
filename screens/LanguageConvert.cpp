#include "screens/LanguageConvert.h"

#include "screens/LanguageHelper.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

void LanguageConvert::Fields(engine::FieldVisitor& visitor) {
    visitor("languageId", languageId);
}

void LanguageConvert::Awake() {
    if (auto* text = gameObject()->GetComponent<engine::Text>()) {
        text->SetText(LanguageHelper::GetText(languageId));
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::LanguageConvert)
