/*
 * Turns a wall's navigation obstacle into one hide point on the side away from a given position.
 * Awake must run first, because it derives the ring radius or box sizes that GetHidePoint reads.
 * GetHidePoint takes the flat direction from the position through the centre, then follows it to
 * the ring of a capsule or to the side of a box. Infinity stands for "no point", which callers
 * must test before using the result.
 */
#include "ai/utility/WallPathHolder.h"

#include "framework/util/MathUtil.h"

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <limits>

namespace Zor {

namespace {

// Kept around a round wall beyond its radius, so a character standing there is clear of it.
constexpr float kRoundMargin = 2.25f;
// Kept around a box wall beyond its size.
constexpr float kCubeMargin = 0.2f;
// How far beyond the wall the line towards its centre starts.
constexpr float kBeyondWall = 10;
constexpr float kNoSize = std::numeric_limits<float>::max();

// Maps world x and z to a 2D vector, so .y of such a vector is world z, not height.
glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// The result indexes a glm vector; -1 marks other text and must be caught before indexing, as
// GetAxisSize does.
int AxisIndex(const std::string& axis) {
    return axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : -1;
}

} // namespace

// Only the scene's own data is visited; the ring and box sizes are left out because Awake derives
// them.
void WallPathHolder::Fields(engine::FieldVisitor& visitor) {
    visitor("pathPointParent", pathPointParent);
    visitor("navObstalce", navObstalce);
    visitor("lengthAxis", lengthAxis);
    visitor("widthAxis", widthAxis);
}

void WallPathHolder::Awake() {
    if (!pathPointParent || !navObstalce) {
        return;
    }
    for (int i = 0; i < pointsCount; ++i) {
        const float angle = glm::radians(360.0f * static_cast<float>(i) / pointsCount);
        tempPathPointsDirs[static_cast<size_t>(i)] = {std::cos(angle), 0.0f, std::sin(angle)};
    }
    if (navObstalce->shape == engine::NavMeshObstacleShape::Capsule) {
        const glm::vec3 scale = navObstalce->transform()->lossyScale();
        // The larger horizontal scale is used so the ring clears an unevenly scaled wall: scale
        // (4, 1, 3) and radius 0.5 give 4 x 0.5 + 2.25 = 4.25.
        navRoundRadius = std::max(scale.x, scale.z) * navObstalce->radius + kRoundMargin;
        return;
    }
    float scale = 0;
    navCubeLength = GetAxisSize(lengthAxis, scale) * scale + kCubeMargin;
    navCubeWidth = GetAxisSize(widthAxis, scale) * scale + kCubeMargin;
}

glm::vec3 WallPathHolder::GetHidePoint(const glm::vec3& curPosition) const {
    const glm::vec3 none(std::numeric_limits<float>::infinity());
    if (!pathPointParent || !navObstalce) {
        return none;
    }
    const glm::vec3 center = pathPointParent->position();
    const glm::vec2 away = AwayFrom(Flat(center), Flat(curPosition));
    if (navObstalce->shape == engine::NavMeshObstacleShape::Capsule) {
        // With the centre at (10, 0, 0), a position at (4, 0, 0) and radius 4.25, away is (1, 0)
        // and the point is (14.25, 0, 0).
        return center + glm::vec3(away.x, 0.0f, away.y) * navRoundRadius;
    }
    if (navObstalce->shape != engine::NavMeshObstacleShape::Box) {
        return none;
    }
    const glm::vec2 cross = Framework::MathUtil::GetCubeCrossPoint(
        Flat(center), Flat(center) + away * kBeyondWall,
        Framework::MathUtil::Normalize(Flat(GetObstacleDir(widthAxis))),
        Framework::MathUtil::Normalize(Flat(GetObstacleDir(lengthAxis))), navCubeLength, navCubeWidth);
    // The crossing helper answers zero when the line meets no side.
    if (cross == glm::vec2(0.0f)) {
        return none;
    }
    // The centre's height is kept, as the crossing is found in the plane only; NewAIUtility then
    // moves the point onto the mesh.
    return {cross.x, center.y, cross.y};
}

float WallPathHolder::GetAxisSize(const std::string& axis, float& lossyScale) const {
    const int index = AxisIndex(axis);
    if (index < 0 || !navObstalce) {
        lossyScale = kNoSize;
        return kNoSize;
    }
    lossyScale = navObstalce->transform()->lossyScale()[index];
    return navObstalce->size[index];
}

glm::vec3 WallPathHolder::GetObstacleDir(const std::string& axis) const {
    if (!navObstalce) {
        return glm::vec3(0.0f);
    }
    const engine::Transform* t = navObstalce->transform();
    return axis == "x" ? t->right() : axis == "y" ? t->up() : axis == "z" ? t->forward() : glm::vec3(0.0f);
}

glm::vec2 WallPathHolder::AwayFrom(const glm::vec2& center, const glm::vec2& position) const {
    const glm::vec2 away = Framework::MathUtil::Normalize(center - position);
    if (away != glm::vec2(0.0f)) {
        return away;
    }
    // Standing on the centre gives no side to hide on: take the wall's width side, which it covers best.
    const glm::vec2 side = Framework::MathUtil::Normalize(Flat(GetObstacleDir(widthAxis)));
    // A width axis that points straight up flattens to zero, so world x is the last resort and the
    // result keeps unit length.
    return side != glm::vec2(0.0f) ? side : glm::vec2(1.0f, 0.0f);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WallPathHolder)
