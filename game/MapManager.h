#pragma once

#include "game/EdgeType.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Zor {

class ShrinkCircleHandler;

// The round's arena, set on the scene's configuration object: where the playable ground ends, as a
// circle (centre and radius) or as a closed polygon of edge points, and the geometric questions the
// rules, the AI and the fighters ask about that edge.
class MapManager : public engine::Behaviour {
public:
    // One side of a polygon arena.
    struct EdgeLine {
        engine::Ref<engine::Transform> point1;
        engine::Ref<engine::Transform> point2;
    };

    // The largest float: the distance to an edge that is not there.
    static constexpr float kNoEdgeDistance = 3.4028235e38f;

    void Fields(engine::FieldVisitor& visitor) override;

    // Builds the polygon's sides or measures the circle, and sets up the shrinking circle when the
    // debug switch turns it on; once per round.
    void Init();
    // The round's start, end and frame step: the shrinking circle's stages.
    void OnGameStart();
    void OnGameEnd();
    void OnUpdate();

    // The point is at least radius + offset from the centre on the ground plane; never for a polygon.
    bool IsPointOutside(const glm::vec3& point, float offset) const;
    // Outside the circle a running stage ends on (offset added to its radius); while none runs, the
    // same as IsPointOutside; false without a stage.
    bool IsPointOutShrinking(const glm::vec3& point, float offset) const;
    // The point is within nearEdgeDistance + offset of the edge.
    bool IsPointNearEdge(const glm::vec3& point, float offset) const;
    // Planar distance to the edge: to the circle, or to the nearest side's infinite line.
    float GetMinEdgeDistance(const glm::vec3& point) const;
    // The edge point nearest to the point, with its distance; the zero vector when there is no edge.
    glm::vec3 GetNearestEdgePoint(const glm::vec3& point, float& minDis) const;
    // Where the line from origin along dir leaves the circle on the centre's side, lengthOffset further out.
    glm::vec3 GetDirEdgePoint(const glm::vec3& origin, const glm::vec3& dir, float lengthOffset) const;
    // Moves the centre and sets the radius.
    void UpdateCirlce(const glm::vec3& center, float newRadius);
    // The shrinking circle's hooks: the ring shows the coming circle; at the stage's end the arena
    // and its floor take the new circle.
    void ShrinkStartAction();
    void ShrinkEndAction();

    // The ring that marks the coming circle: it lies in its local x-y plane.
    static constexpr const char* kShrinkTipsPath = "Assets/ABData/Effects/Map/ShrinkCirlce";

    // The arena's centre.
    engine::Ref<engine::Transform> centerPoint;
    // Any point on the circle's edge (circle arenas).
    engine::Ref<engine::Transform> radiusPoint;
    // The polygon's corners in order around the arena (polygon arenas).
    std::vector<engine::Ref<engine::GameObject>> edgePointsList;
    // The distance from the edge within which a point counts as near it.
    float nearEdgeDistance = 5;
    // Circle or polygon.
    EdgeType edgeType = EdgeType::Sphere;
    // The polygon's sides, built by Init.
    std::vector<EdgeLine> linesList;
    // The circle's current radius in world units; a polygon's is the distance from its centre to its
    // nearest side.
    float radius = 0;
    // The shrinking circle on the same object, or null.
    engine::Ref<ShrinkCircleHandler> shrinkHandler;
    // The ring that marks the coming circle; made by Init when the circle shrinks.
    engine::Ref<engine::GameObject> shrinkTips;

private:
    float GetEdgeDistance(const EdgeLine& line, const glm::vec3& point) const;
    glm::vec3 GetNearestEdgePoint(const EdgeLine& line, const glm::vec3& point) const;
    // Planar distance from the centre to the point.
    float CenterDistance(const glm::vec3& point) const;
    // Moves the floor under the new centre, keeping its height, and widens its local x and y by the
    // ratio of the radii.
    void FitGroundToCircle(const glm::vec3& center, float oldRadius) const;
};

} // namespace Zor
