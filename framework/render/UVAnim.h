#pragma once

#include "engine/scene/Behaviour.h"

#include <memory>

namespace engine {
class Material;
}

namespace Framework {

// Scrolls its renderer's texture sideways: the offset runs up to UVTime over one second of game
// time and starts again from 0.
class UVAnim : public engine::Behaviour {
public:
    // Offset gained per second, set on the template.
    float UVTime = 0;
    // The renderer's own material, taken at start and kept alive even if the renderer is given another.
    std::shared_ptr<engine::Material> _material;
    // Seconds into the current cycle.
    float animateUVTime = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

} // namespace Framework
