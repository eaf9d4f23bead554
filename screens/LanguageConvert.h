#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace Zor {

// Put on a template's text or image so that it shows in the game's language: when its object is
// created, the text becomes the language table's text of languageId, and in English the image shows
// the sprite of the same name from the English atlas imgName.
class LanguageConvert final : public engine::Behaviour {
public:
    // The folder and extension around imgName.
    static constexpr const char* kAtlasFormat = "Assets/ABData/Textures/UI/{0}.png";

    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;

    // The key of the text on the same object.
    std::string languageId;
    // The English atlas of the image on the same object, by file name without folder or extension.
    std::string imgName;

private:
    void ConvertImage();
};

} // namespace Zor
