#include "ai/utility/NewAIUtility.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Zor {

namespace {

// Each unit of height above the navigation mesh counts as this much planar distance.
constexpr float kHeightWeight = 10;

} // namespace

float NewAIUtility::GetRoleNavDistance(const glm::vec3& point1, float height1, const glm::vec3& point2,
                                       float height2) {
    const float planar = glm::distance(glm::vec2(point1.x, point1.z), glm::vec2(point2.x, point2.z));
    return std::max(0.0f, planar + (height1 + height2) * kHeightWeight);
}

} // namespace Zor
