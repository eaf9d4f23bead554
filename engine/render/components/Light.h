#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

// The directional light: it shines along its object's forward direction.
class Light : public Component {
public:
    ~Light() override;

    Color color = Color::White();
    float intensity = 1;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The light the scene is lit by: the first one switched on, or null.
    static Light* active();

private:
    bool registered_ = false;
};

} // namespace engine
