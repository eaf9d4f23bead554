#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A 2-D outline in its object's local plane, the shape of an irregular button.
class PolygonCollider2D final : public Component {
public:
    void Fields(FieldVisitor& visitor) override;

    std::vector<glm::vec2> points;
    glm::vec2 offset{0};
};

} // namespace engine
