/*
 * Answers geometric questions about the arena's edge and keeps that edge in step with a circle
 * that shrinks in stages. Init has to come first: it turns the scene's points into linesList and
 * radius, which the queries read, and hooks this object to the shrink handler. After that
 * OnGameStart, OnUpdate and OnGameEnd pass control to the handler, which calls back
 * ShrinkStartAction to show the ring and ShrinkEndAction to write the new circle into centerPoint,
 * radius and the floor. Circle queries made later therefore see the smaller arena.
 */
#include "game/MapManager.h"

#include "framework/resources/ResourceManager.h"
#include "framework/util/MathUtil.h"
#include "game/Main.h"
#include "game/arena/ShrinkCircleHandler.h"
#include "game/debug/GM.h"
#include "game/spawning/GameResMng.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <cmath>

namespace Zor {

using Framework::MathUtil;

// linesList, shrinkHandler and shrinkTips are left out because Init fills them. The radius read
// here stays in force when Init cannot measure one from the points.
void MapManager::Fields(engine::FieldVisitor& visitor) {
    visitor("centerPoint", centerPoint);
    visitor("radiusPoint", radiusPoint);
    visitor("edgePointsList", edgePointsList);
    visitor("nearEdgeDistance", nearEdgeDistance);
    visitor("edgeType", edgeType);
    visitor("radius", radius);
}

void MapManager::Init() {
    if (edgeType == EdgeType::Cube) {
        linesList.clear();
        // An empty reference gives a side with a null end, which the distance queries then treat
        // as no edge.
        const auto corner = [this](size_t i) {
            engine::GameObject* point = edgePointsList[i].get();
            return engine::Ref<engine::Transform>(point ? point->transform() : nullptr);
        };
        // Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping the unsigned
        // count.
        for (size_t i = 0; i + 1 < edgePointsList.size(); ++i) {
            linesList.push_back({corner(i), corner(i + 1)});
        }
        // The closing side joins the last corner to the first: four corners give 0-1, 1-2, 2-3 and
        // 3-0.
        if (edgePointsList.size() >= 2) {
            linesList.push_back({corner(edgePointsList.size() - 1), corner(0)});
        }
        // A polygon's radius is that of the circle inside it, so the random arena points, the circle
        // queries and the shrinking circle all stay on its ground.
        const float inner = centerPoint ? GetMinEdgeDistance(centerPoint->position()) : kNoEdgeDistance;
        // GetMinEdgeDistance reads linesList, so the sides must be built by now. Without a usable
        // side the scene's radius is kept.
        if (inner < kNoEdgeDistance) {
            radius = inner;
        }
    } else if (edgeType == EdgeType::Sphere && radiusPoint && centerPoint) {
        radius = glm::distance(MathUtil::ClearY(radiusPoint->position()),
                               MathUtil::ClearY(centerPoint->position()));
    }
    // The handler is stored before the debug switch is checked, so OnGameStart starts it even with
    // the switch off. Its callbacks are then not bound here, and IsPointOutShrinking falls back to
    // the plain circle while a stage is waiting.
    shrinkHandler = gameObject()->GetComponent<ShrinkCircleHandler>();
    const Main* main = Main::Instance.get();
    ShrinkCircleHandler* handler = shrinkHandler.get();
    if (!handler || !main || !main->gm || !main->gm->useShrinkCircle) {
        return;
    }
    handler->Init();
    // The handler's Clear empties these hooks at the end of a round, so they have to be added
    // again before another round can move the arena.
    handler->ShrinkStartAction.Add(Framework::Bind<&MapManager::ShrinkStartAction>(this));
    handler->ShrinkEndAction.Add(Framework::Bind<&MapManager::ShrinkEndAction>(this));
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    shrinkTips = loader ? loader->InstantiatePrefab(kShrinkTipsPath) : nullptr;
    if (engine::GameObject* tips = shrinkTips.get()) {
        // The ring stays hidden until ShrinkStartAction places it.
        tips->SetActive(false);
    } else {
        engine::Log::Warning(std::string("MapManager: no shrink ring from ") + kShrinkTipsPath);
    }
}

void MapManager::OnGameStart() {
    if (ShrinkCircleHandler* handler = shrinkHandler.get()) {
        const glm::vec3 center = centerPoint ? MathUtil::ClearY(centerPoint->position()) : glm::vec3(0.0f);
        // Passing true makes the handler's circle jump at the end of each stage, in step with this
        // class, which takes the new circle in ShrinkEndAction. Without a centre the sequence
        // starts around the world origin.
        handler->Start(center, radius, true);
    }
}

void MapManager::OnGameEnd() {
    if (ShrinkCircleHandler* handler = shrinkHandler.get()) {
        handler->End();
    }
}

void MapManager::OnUpdate() {
    if (ShrinkCircleHandler* handler = shrinkHandler.get()) {
        handler->OnUpdate();
    }
}

// A point exactly on the limit counts as outside. With radius 50 and offset -5, points from 45
// units outwards are outside.
bool MapManager::IsPointOutside(const glm::vec3& point, float offset) const {
    if (!centerPoint || edgeType == EdgeType::Cube) {
        return false;
    }
    return CenterDistance(point) >= radius + offset;
}

bool MapManager::IsPointOutShrinking(const glm::vec3& point, float offset) const {
    const ShrinkCircleHandler* handler = shrinkHandler.get();
    const ShrinkCricleData* stage = handler ? handler->curShrinkCircleData() : nullptr;
    if (!stage) {
        return false;
    }
    // The handler sits between stages here, so the arena's own circle is the one that counts.
    if (!handler->shrinking()) {
        return IsPointOutside(point, offset);
    }
    if (edgeType == EdgeType::Cube) {
        return false;
    }
    // During a stage the test already uses the coming circle, not the present one: with
    // finalRadius 30 and offset 2, a point 32 from the target centre is out.
    return glm::distance(handler->targetCenterPoint(), MathUtil::ClearY(point)) >= stage->finalRadius + offset;
}

// For a circle the distance is unsigned, so the band covers both sides of the edge: radius 50 and
// nearEdgeDistance 5 with no offset take in points 45 to 55 from the centre.
bool MapManager::IsPointNearEdge(const glm::vec3& point, float offset) const {
    return GetMinEdgeDistance(point) <= nearEdgeDistance + offset;
}

float MapManager::GetMinEdgeDistance(const glm::vec3& point) const {
    switch (edgeType) {
    case EdgeType::Sphere:
        // Without a centre there is no circle to be near.
        return centerPoint ? std::abs(radius - CenterDistance(point)) : kNoEdgeDistance;
    case EdgeType::Cube: {
        float minDis = kNoEdgeDistance;
        const glm::vec3 flat = MathUtil::ClearY(point);
        for (const EdgeLine& line : linesList) {
            minDis = std::min(minDis, GetEdgeDistance(line, flat));
        }
        return minDis;
    }
    }
    return kNoEdgeDistance;
}

glm::vec3 MapManager::GetNearestEdgePoint(const glm::vec3& point, float& minDis) const {
    // Set before any return, so a caller that gets the zero vector can recognise a missing edge by
    // this distance.
    minDis = kNoEdgeDistance;
    if (edgeType == EdgeType::Cube) {
        const EdgeLine* best = nullptr;
        for (const EdgeLine& line : linesList) {
            if (!line.point1 || !line.point2) {
                continue;
            }
            // Not greater than the best so far: on equal distances the later side wins.
            const float distance = GetEdgeDistance(line, point);
            if (distance <= minDis) {
                minDis = distance;
                best = &line;
            }
        }
        return best ? GetNearestEdgePoint(*best, point) : glm::vec3(0.0f);
    }
    if (edgeType == EdgeType::Sphere && radiusPoint && centerPoint) {
        const glm::vec3 center = MathUtil::ClearY(centerPoint->position());
        minDis = std::abs(radius - CenterDistance(point));
        // Goes from the centre through the point out to the radius. With the centre at the origin,
        // radius 50 and point (6, 0, 8), the direction is (0.6, 0, 0.8), the result (30, 0, 40)
        // and minDis 40.
        return center + MathUtil::Normalize(MathUtil::ClearY(point) - center) * radius;
    }
    return glm::vec3(0.0f);
}

glm::vec3 MapManager::GetDirEdgePoint(const glm::vec3& origin, const glm::vec3& dir,
                                      float lengthOffset) const {
    if (!centerPoint) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 o = MathUtil::ClearY(origin);
    const glm::vec3 d = MathUtil::Normalize(MathUtil::ClearY(dir));
    const glm::vec3 v = MathUtil::ClearY(centerPoint->position()) - o;
    // p is the path from the origin to the spot on the line closest to the centre, and m is how
    // far that spot lies from the centre.
    const glm::vec3 p = d * glm::dot(v, d);
    const float m = glm::length(p - v);
    // A line that misses the circle leaves it where it passes closest to the centre.
    const float a = std::sqrt(std::max(0.0f, radius * radius - m * m));
    // Half the chord, a, is added beyond p. With centre (0, 0, 0), radius 5, origin (-10, 0, 3)
    // and dir (1, 0, 0), |p| is 10, m is 3 and a is 4, giving (4, 0, 3). The opposite dir gives
    // the same point, because p turns towards the centre either way.
    return o + MathUtil::Normalize(p) * (a + glm::length(p) + lengthOffset);
}

// radiusPoint is not set here, so from now on the radius field describes the circle, not the
// distance between the two points.
void MapManager::UpdateCirlce(const glm::vec3& center, float newRadius) {
    if (centerPoint) {
        centerPoint->SetPosition(center);
    }
    radius = newRadius;
}

void MapManager::ShrinkStartAction() {
    const ShrinkCircleHandler* handler = shrinkHandler.get();
    const ShrinkCricleData* stage = handler ? handler->curShrinkCircleData() : nullptr;
    engine::GameObject* tips = shrinkTips.get();
    if (!stage || !tips) {
        return;
    }
    tips->SetActive(true);
    tips->transform()->SetPosition(handler->targetCenterPoint());
    // One unit of scale stands for one unit of radius: a finalRadius of 30 gives (30, 30, 0).
    tips->transform()->SetLocalScale(glm::vec3(1, 1, 0) * stage->finalRadius);
}

void MapManager::ShrinkEndAction() {
    if (engine::GameObject* tips = shrinkTips.get()) {
        tips->SetActive(false);
    }
    const ShrinkCircleHandler* handler = shrinkHandler.get();
    if (!handler) {
        return;
    }
    // Saved before UpdateCirlce overwrites radius, since the floor is scaled by new over old.
    const float oldRadius = radius;
    // Takes the circle from curRadius and not from the current stage, because the handler may
    // already have moved its index to the next stage.
    UpdateCirlce(handler->curCenterPoint(), handler->curRadius());
    FitGroundToCircle(handler->curCenterPoint(), oldRadius);
}

void MapManager::FitGroundToCircle(const glm::vec3& center, float oldRadius) const {
    const Main* main = Main::Instance.get();
    const GameResMng* spawning = main ? main->gameResMng.get() : nullptr;
    engine::Collider* ground = spawning ? spawning->groundCollider.get() : nullptr;
    if (!ground) {
        return;
    }
    engine::Transform* floor = ground->transform();
    floor->SetPosition({center.x, floor->position().y, center.z});
    // A circle without a radius gives no ratio; the floor keeps its size.
    if (oldRadius > 0) {
        // radius already holds the new value. Going from 50 to 30 gives 0.6, so a local scale of
        // (10, 10, 1) becomes (6, 6, 1); each stage builds on the scale left by the one before.
        const float ratio = radius / oldRadius;
        const glm::vec3 scale = floor->localScale();
        floor->SetLocalScale({scale.x * ratio, scale.y * ratio, scale.z});
    }
}

float MapManager::GetEdgeDistance(const EdgeLine& line, const glm::vec3& point) const {
    if (!line.point1 || !line.point2) {
        return kNoEdgeDistance;
    }
    return MathUtil::PointToLineDis(line.point1->position(), line.point2->position(), point);
}

// Both ends are dereferenced unchecked, so the caller must first skip sides with a missing end.
glm::vec3 MapManager::GetNearestEdgePoint(const EdgeLine& line, const glm::vec3& point) const {
    return MathUtil::PointNearestLine(line.point1->position(), line.point2->position(), point);
}

// Needs a centerPoint; the callers test it first.
float MapManager::CenterDistance(const glm::vec3& point) const {
    return glm::distance(MathUtil::ClearY(centerPoint->position()), MathUtil::ClearY(point));
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::MapManager)
