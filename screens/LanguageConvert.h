#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace Zor {

// Put on a template's text so that it shows in the game's language: when its object is created, the
// text becomes the language table's text of languageId.
class LanguageConvert final : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;

    // The key of the text on the same object.
    std::string languageId;
};

} // namespace Zor
