#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace engine {
class NavMeshObstacle;
class Transform;
} // namespace engine

namespace Zor {

// A wall that can be hidden behind: from its navigation obstacle it finds the point on the far side of
// the wall from a given position.
class WallPathHolder : public engine::Behaviour {
public:
    // Directions kept around the wall.
    static constexpr int pointsCount = 12;

    void Fields(engine::FieldVisitor& visitor) override;
    // Sizes the hide ring or box from the obstacle.
    void Awake() override;

    // The hide point on the far side of the wall from curPosition; +infinity for an obstacle of
    // another shape.
    glm::vec3 GetHidePoint(const glm::vec3& curPosition) const;
    // The obstacle box's size along the axis ("x", "y" or "z") and its object's lossy scale there; the
    // largest float for both for any other text.
    float GetAxisSize(const std::string& axis, float& lossyScale) const;
    // The obstacle object's direction of the axis; zero for any other text.
    glm::vec3 GetObstacleDir(const std::string& axis) const;

    // The wall's centre point for hiding. Scene data.
    engine::Ref<engine::Transform> pathPointParent;
    // The wall's navigation obstacle. Scene data.
    engine::Ref<engine::NavMeshObstacle> navObstalce;
    // The obstacle box's axes along the wall's length and width. Scene data.
    std::string lengthAxis = "x";
    std::string widthAxis = "z";
    // The hide ring's radius around a capsule obstacle, computed at creation.
    float navRoundRadius = 0;
    // The hide box's half extents around a box obstacle, computed at creation.
    float navCubeLength = 0;
    float navCubeWidth = 0;
    // Directions around the wall, made at creation.
    std::array<glm::vec3, pointsCount> tempPathPointsDirs{};

private:
    // The flat unit direction from position through the centre; the wall's width side when they meet.
    glm::vec2 AwayFrom(const glm::vec2& center, const glm::vec2& position) const;
};

} // namespace Zor
