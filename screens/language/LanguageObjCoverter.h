#pragma once

#include "screens/language/LanguageObjConfig.h"

#include "engine/scene/Behaviour.h"

#include <vector>

namespace Zor {

// Put on a template whose pictures or texts differ by language: when its object is created, each
// configured object shows in its own language and hides in the other.
class LanguageObjCoverter final : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;

    // In template order; an object listed twice ends as its last entry says.
    std::vector<LanguageObjConfig> configs;
};

} // namespace Zor
