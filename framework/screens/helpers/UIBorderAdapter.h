#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

namespace Framework {

// The screen edge an element hugs.
enum class EAnchorType { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// Moves an edge element clear of a notch once, on screens much taller (or wider) than the layout.
class UIBorderAdapter final : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Start() override;

    // The shift for an element on a screen of that pixel size against the reference layout.
    static glm::vec2 NotchShift(EAnchorType anchorType, glm::vec2 reference, glm::vec2 screen);

    engine::Ref<engine::RectTransform> _rt;
    EAnchorType anchorType = EAnchorType::Top;
};

} // namespace Framework
