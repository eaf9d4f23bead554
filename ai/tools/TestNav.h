#pragma once

#include "engine/scene/Behaviour.h"

namespace Framework {

// Developer tool, carried by no shipped scene: every frame it samples the navigation mesh within 1 of
// its position and logs, as an error line, whether the opponent AI's point test accepts the position.
class TestNav : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Update() override;

    // How far from the object the mesh is looked for.
    static constexpr float kSampleRadius = 1.0f;

    // Kept for scenes that set it; nothing reads it.
    bool First = false;
};

} // namespace Framework
