#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/draw/MeshModifier.h"

#include <glm/glm.hpp>

namespace engine {

// Draws the graphic four more times behind itself, shifted diagonally, in the outline colour.
class Outline final : public Behaviour, public MeshModifier {
public:
    void Fields(FieldVisitor& visitor) override;
    void ModifyMesh(UIMesh& mesh) const override;

    Color effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{1, -1};
};

} // namespace engine
