/*
 * Compares every configured entry's language with the main language once, on waking, and sets its
 * object active or inactive; a later language change is not followed here.
 */
#include "screens/language/LanguageObjCoverter.h"

#include "screens/LanguageHelper.h"

#include "engine/scene/ComponentRegistry.h"

namespace Zor {

void LanguageObjCoverter::Fields(engine::FieldVisitor& visitor) {
    visitor("configs", configs);
}

void LanguageObjCoverter::Awake() {
    const ELanguageType language = LanguageHelper::MainLanguage();
    for (const LanguageObjConfig& config : configs) {
        // An entry with an empty reference is skipped.
        if (engine::GameObject* object = config.obj.get()) {
            object->SetActive(config.type == language);
        }
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::LanguageObjCoverter)
