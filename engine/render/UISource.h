#pragma once

#include <glm/glm.hpp>

namespace engine {

struct UIGeometry;

// What fills each frame's canvas geometry, asked by the render system after the camera passes are
// gathered; the canvas system is the one source.
class UISource {
public:
    virtual ~UISource() = default;

    virtual void CollectUI(glm::ivec2 screenSize, UIGeometry& out) = 0;
};

} // namespace engine
