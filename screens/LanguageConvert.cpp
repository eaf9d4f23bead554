/*
 * Translates a template's text and image once, when the object is created. The text goes through
 * the language table by languageId; the image is swapped only when the main language is English,
 * by looking up the name of the sprite it already shows in another atlas. An object may carry
 * either component, and a missing one is passed over.
 */
#include "screens/LanguageConvert.h"

#include "screens/LanguageHelper.h"

#include "framework/util/Util.h"

#include "engine/render/assets/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"


namespace Zor {

void LanguageConvert::Fields(engine::FieldVisitor& visitor) {
    visitor("languageId", languageId);
    visitor("imgName", imgName);
}

void LanguageConvert::Awake() {
    if (auto* text = gameObject()->GetComponent<engine::Text>()) {
        text->SetText(LanguageHelper::GetText(languageId));
    }
    ConvertImage();
}

void LanguageConvert::ConvertImage() {
    auto* image = gameObject()->GetComponent<engine::Image>();
    if (!image || imgName.empty() || LanguageHelper::MainLanguage() != ELanguageType::En) {
        return;
    }
    // The template shows the Chinese sprite; its English twin has the same name in the English atlas.
    const std::shared_ptr<engine::Sprite>& shown = image->sprite();
    if (!shown || shown->name().empty()) {
        return;
    }
    std::string atlas = kAtlasFormat;
    // "{0}" is three characters long, hence the 3: an imgName of Home gives
    // Assets/ABData/Textures/UI/Home.png.
    atlas.replace(atlas.find("{0}"), 3, imgName);
    Framework::Util::SetSprite(atlas, image, shown->name());
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::LanguageConvert)
