#pragma once

#include <glm/glm.hpp>

namespace engine {

// A component that narrows where the graphic on its object catches the pointer (irregular buttons).
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;

    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint) const = 0;
};

} // namespace engine
