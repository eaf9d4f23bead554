/*
 * Rotates points and directions, draws random ones on the horizontal plane and builds fans of
 * directions. Most of it rests on RotateDir: RotatePoint applies it to an offset from the center,
 * GetRandomPlaneDir turns the forward axis by a drawn angle, and FillFan turns a start direction
 * step by step. Both public fan methods go through FillFan, and the arena's radius comes from a
 * link to the running game.
 */
#include "framework/util/PosUtility.h"

#include "framework/startup/GameLinks.h"
#include "framework/util/MathUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Framework {

namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::vec3 kForward(0.0f, 0.0f, 1.0f);

// The unsigned angle in degrees; 0 when either vector is zero.
float Angle(const glm::vec3& a, const glm::vec3& b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio slightly past 1 or -1, where acos would return NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

// Without an answer from the link the radius is 0, so GetRandomMapPos yields the origin lifted by
// yOffset.
float MapRadius() {
    const std::optional<float> radius =
        AskLink<std::optional<float>>(GameLinks::Get().mapRadius, std::nullopt);
    if (!radius) {
        engine::Log::Error("no map manager for a random map position");
        return 0.0f;
    }
    return *radius;
}

} // namespace

engine::Transform* PosUtility::GetOuterTrans(engine::Transform* origin) {
    engine::Transform* top = origin;
    // A null origin skips the loop and is returned as null.
    while (top && top->parent()) {
        top = top->parent();
    }
    return top;
}

glm::vec3 PosUtility::RotatePoint(const glm::vec3& originPoint, const glm::vec3& center,
                                  const glm::vec3& axis, float angle) {
    return center + RotateDir(originPoint - center, axis, angle);
}

glm::vec3 PosUtility::RotateDir(const glm::vec3& dir, const glm::vec3& axis, float angle) {
    const glm::vec3 unitAxis = MathUtil::Normalize(axis);
    // An axis too short to normalize defines no rotation, so the direction comes back unchanged.
    if (unitAxis == glm::vec3(0.0f)) {
        return dir;
    }
    return glm::angleAxis(glm::radians(angle), unitAxis) * dir;
}

glm::vec3 PosUtility::GetRandomPlaneDir() {
    return MathUtil::Normalize(RotateDir(kForward, kUp, engine::Random::Range(0.0f, 360.0f)));
}

glm::vec3 PosUtility::GetRandomMapPos(float yOffset) {
    const glm::vec3 dir = GetRandomPlaneDir();
    const float distance = engine::Random::Range(0.0f, MapRadius());
    return dir * distance + glm::vec3(0.0f, yOffset, 0.0f);
}

glm::vec3 PosUtility::GetCircleRandomPoint(const glm::vec3& centerPoint, float minOffset, float maxOffset) {
    // Drawing into a local first fixes the order of the two draws; inside one expression C++ would
    // leave it open.
    const float distance = engine::Random::Range(minOffset, maxOffset);
    return centerPoint + distance * GetRandomPlaneDir();
}

void PosUtility::GetCircleAroundDir(const glm::vec3& originDir, float totalAngle,
                                    std::span<glm::vec3> dirsList, AroundPointSortType sortType) {
    FillFan(originDir, totalAngle, dirsList, sortType);
}

void PosUtility::GetCircleAroundPoints(const glm::vec3& center, const glm::vec3& originDir, float totalAngle,
                                       float radius, std::span<glm::vec3> dirsList,
                                       AroundPointSortType sortType) {
    // The span first holds directions, which are then turned into points in place. When FillFan
    // wrote nothing, the caller's old values must not be scaled and shifted.
    if (FillFan(originDir, totalAngle, dirsList, sortType)) {
        for (glm::vec3& point : dirsList) {
            point = center + point * radius;
        }
    }
}

float PosUtility::SignedAngleBetween(const glm::vec3& a, const glm::vec3& b, const glm::vec3& n) {
    float angle = Angle(a, b);
    // The cross product points against n when the turn from a to b is negative about n. With n up,
    // forward to right gives 90, while right to forward gives -90 and so 270.
    if (glm::dot(n, glm::cross(a, b)) < 0) {
        angle = -angle;
    }
    return angle <= 0 ? angle + 360.0f : angle;
}

bool PosUtility::FillFan(const glm::vec3& originDir, float totalAngle, std::span<glm::vec3> dirsList,
                         AroundPointSortType sortType) {
    const int n = static_cast<int>(dirsList.size());
    if (n == 0 || originDir == glm::vec3(0.0f) ||
        (sortType != AroundPointSortType::Around && sortType != AroundPointSortType::Split)) {
        return false;
    }
    // The fan includes both edges, so n directions have n - 1 gaps; a single one has no gap to
    // divide by.
    const float step = n == 1 ? 0.0f : totalAngle / static_cast<float>(n - 1);
    const glm::vec3 start = MathUtil::Normalize(RotateDir(originDir, kUp, -totalAngle / 2));
    for (int i = 0; i < n; ++i) {
        const glm::vec3 dir = MathUtil::Normalize(RotateDir(start, kUp, step * static_cast<float>(i)));
        int slot = i;
        if (sortType == AroundPointSortType::Split) {
            // The middle goes first, then alternately one step further to the negative and positive side.
            const int k = i - n / 2;
            // Five directions over 80 degrees are made as -40, -20, 0, 20, 40 and go to slots 3,
            // 1, 0, 2, 4, so the list reads 0, -20, 20, -40, 40. Positive steps take even slots
            // and negative ones odd slots, so each slot is filled once. With an even count, the
            // first entry lies half a step to the positive side.
            slot = k == 0 ? 0 : (k > 0 ? 2 * k : -2 * k - 1);
        }
        dirsList[static_cast<size_t>(slot)] = dir;
    }
    return true;
}

} // namespace Framework
