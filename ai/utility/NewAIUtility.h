#pragma once

#include <glm/vec3.hpp>

namespace Zor {

// Distances and searches the opponent AI shares with the fighters.
class NewAIUtility {
public:
    // The AI distance between two characters at these navigation positions and heights above the
    // navigation mesh: the planar distance plus (height1 + height2) x 10, never below 0.
    static float GetRoleNavDistance(const glm::vec3& point1, float height1, const glm::vec3& point2,
                                    float height2);
};

} // namespace Zor
