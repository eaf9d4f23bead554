#pragma once

#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

namespace engine {

class Collider;
class Rigidbody;

// The physics settings and scene queries, by layer mask. Queries write into buffers the caller owns
// and allocate nothing; a query's maximum distance is capped at kMaxDistance.
class Physics {
public:
    static constexpr int kDefaultRaycastLayers = ~(1 << 2); // all but "Ignore Raycast"
    static constexpr int kAllLayers = ~0;
    static constexpr float kMaxDistance = 10000;

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // The solid colliders of the two bodies pass through each other (ignore) or meet again; their
    // triggers still notice each other. It lasts until either body leaves the world.
    static void IgnoreCollision(Rigidbody& a, Rigidbody& b, bool ignore = true);
    static bool GetIgnoreCollision(const Rigidbody& a, const Rigidbody& b);
    // Takes in moved transforms and new or removed colliders before the next step.
    static void SyncTransforms();

    // Reads the settings asset: layer names, the collision matrix, gravity, trigger queries and
    // solver iterations. False, with an error line, when it is missing or malformed.
    static bool LoadSettings(const std::string& assetPath);
    static bool ApplySettings(const nlohmann::json& settings, const std::string& source);

    // The closest hit along the ray.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = kMaxDistance, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first, as many as fit; returns how many were written.
    static int RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction,
                               std::span<RaycastHit> results, float maxDistance = kMaxDistance,
                               int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The first collider a sphere meets when swept along the direction.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit* hit,
                           float maxDistance = kMaxDistance, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The first collider a box meets when swept along the direction.
    static bool BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                        RaycastHit* hit, const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                        float maxDistance = kMaxDistance, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the box meets when swept along the direction, nearest first, as many as fit;
    // returns how many were written.
    static int BoxCastNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                               const glm::vec3& direction, std::span<RaycastHit> results,
                               const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                               float maxDistance = kMaxDistance, int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The colliders touching or inside the sphere or box, as many as fit; returns how many were written.
    static int OverlapSphereNonAlloc(const glm::vec3& position, float radius, std::span<Collider*> results,
                                     int layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                                  std::span<Collider*> results,
                                  const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                  int layerMask = kAllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const glm::vec3& position, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

} // namespace engine
