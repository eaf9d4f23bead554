/*
 * Answers scene queries and passes physics settings on to the one PhysicsWorld. A query checks its
 * input, gets the Bullet world through PreparedWorld and hands Bullet a callback, which is asked
 * about whole objects in needsCollision and then about hits in addSingleResult. QueryFilter
 * decides both times; rays and sweeps pass accepted hits to a HitBuffer, while overlaps fill the
 * caller's span directly. Callbacks and probe shapes live for one call, so lasting state sits in
 * PhysicsWorld and, for layer names, in LayerMask.
 */
#include "engine/physics/Physics.h"

#include "engine/assets/Assets.h"
#include "engine/core/JsonInteger.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>

namespace engine {

namespace {

bool HitsTriggers(QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && PhysicsWorld::Get().queriesHitTriggers());
}

// A compound reports which of its parts was hit as the shape info's index; plain objects have one part.
int PartOf(const btCollisionWorld::LocalShapeInfo* info) {
    // A shape part of -1 marks a compound's child, with the child's number in m_triangleIndex. A
    // mesh fills in its own part and triangle instead, and that triangle number must not be taken
    // for a part: part 0, triangle 57 gives 0 here.
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : 0;
}

// Guards the glm::normalize calls in Raycast and Sweep, which cannot give a direction for a zero
// vector. Length is otherwise free: (0, 0, 5) passes and is later cut to a unit vector.
bool UsableDirection(const glm::vec3& direction, const char* query) {
    if (IsFinite(direction) && glm::length(direction) > 1e-6f) {
        return true;
    }
    Log::Error(std::string("Physics.") + query + ": the direction must be finite and non-zero");
    return false;
}

bool UsablePoint(const glm::vec3& point, const char* query) {
    if (IsFinite(point)) {
        return true;
    }
    Log::Error(std::string("Physics.") + query + ": the position must be finite");
    return false;
}

// With a body attached, transform and gameObject are those of the body, even when the collider
// sits on another object; hit.collider still names the exact collider. Both follow from
// hit.rigidbody, so that field has to be filled first.
RaycastHit MakeHit(Collider& collider, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit hit;
    hit.point = ToGlm(point);
    hit.normal = glm::normalize(ToGlm(normal));
    hit.distance = distance;
    hit.collider = &collider;
    hit.rigidbody = collider.attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : collider.transform();
    hit.gameObject = hit.transform->gameObject();
    return hit;
}

// The filter every query shares: the layer mask and the trigger choice, object first, then part.
struct QueryFilter {
    int layerMask;
    bool hitTriggers;

    // Only the object as a whole is known at this stage, so passing here is not yet a hit;
    // Accepted later checks the single collider.
    bool MayAccept(const btBroadphaseProxy* proxy) const {
        return PhysicsWorld::MayAccept(*static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                       layerMask, hitTriggers);
    }
    Collider* Accepted(const btCollisionObject* object, int part) const {
        Collider* collider = PhysicsWorld::Get().ColliderOf(object, part);
        return collider && PhysicsWorld::Accepts(*collider, layerMask, hitTriggers) ? collider : nullptr;
    }
};

// Gathers a query's hits into the caller's buffer: the closest one only, or every collider met with
// its nearest hit, as many as fit. Meshes report a hit per triangle, so a collider is kept once.
class HitBuffer {
public:
    // The span must hold at least one slot: closest-only mode writes slot 0 unasked, and a full
    // buffer dereferences its farthest entry. Raycast and Sweep return on an empty span before
    // building one.
    HitBuffer(std::span<RaycastHit> results, bool closestOnly)
        : results_(results), closestOnly_(closestOnly) {}

    // Whether a hit at that fraction of the query's length can still be taken.
    bool Wants(btScalar fraction) const { return !closestOnly_ || fraction <= closestFraction_; }
    // The fraction the query need not report hits beyond.
    btScalar Offer(const RaycastHit& hit, btScalar fraction) {
        // The new hit replaces the old without a comparison, so the callback has to ask Wants
        // first. Returning its fraction lets Bullet skip anything farther: after a hit at 0.4, one
        // at 0.7 is no longer wanted.
        if (closestOnly_) {
            results_[0] = hit;
            count_ = 1;
            closestFraction_ = fraction;
            return fraction;
        }
        const auto taken = results_.begin() + static_cast<long>(count_);
        auto same = std::find_if(results_.begin(), taken,
                                 [&hit](const RaycastHit& kept) { return kept.collider == hit.collider; });
        if (same != taken) {
            if (hit.distance < same->distance) {
                *same = hit;
            }
        } else if (count_ < results_.size()) {
            results_[count_++] = hit;
        } else {
            // Full: the world reports hits in no particular order, so a nearer one replaces the farthest.
            auto farthest =
                std::max_element(results_.begin(), taken, [](const RaycastHit& a, const RaycastHit& b) {
                    return a.distance < b.distance;
                });
            // With two slots holding distances 4 and 9, a hit at 6 takes the place of the 9, while
            // one at 12 is dropped.
            if (hit.distance < farthest->distance) {
                *farthest = hit;
            }
        }
        // Still 1 in this mode, since only the closest-only branch lowers it, so the query runs
        // its full length and no collider farther along is cut off.
        return closestFraction_;
    }

    // Sorts what was gathered nearest first, ties in the order found; returns how many there are. An
    // insertion sort: stable without the heap buffer the standard stable sort takes on every call,
    // and quick for the few hits a buffer holds.
    int Finish() {
        const auto nearer = [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; };
        const auto found = results_.begin() + static_cast<long>(count_);
        // Everything before next is already sorted. upper_bound finds the slot after any equal
        // distances, which keeps ties in order, and rotate moves the hit there: 3, 7, 5 becomes 3,
        // 5, 7. On the first pass the range is empty and nothing moves.
        for (auto next = results_.begin(); next != found; ++next) {
            std::rotate(std::upper_bound(results_.begin(), next, *next, nearer), next, next + 1);
        }
        return static_cast<int>(count_);
    }

private:
    std::span<RaycastHit> results_;
    bool closestOnly_;
    btScalar closestFraction_ = 1;
    size_t count_ = 0;
};

class RayCallback final : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(QueryFilter filter, const btVector3& from, const btVector3& to, float length, HitBuffer& hits)
        : filter_(filter), from_(from), to_(to), length_(length), hits_(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayAccept(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* collider = filter_.Accepted(result.m_collisionObject, PartOf(result.m_localShapeInfo));
        // Returning the fraction unchanged leaves Bullet's cut-off where it was, so a filtered-out
        // collider does not hide what lies behind it.
        if (!collider || !hits_.Wants(result.m_hitFraction)) {
            return m_closestHitFraction;
        }
        // A normal given in the object's own space is turned by the basis alone, as a direction
        // must not be shifted by the object's position.
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        m_collisionObject = result.m_collisionObject;
        // Fraction times length gives the distance, and lerp the point: a ray 50 long hit at 0.2
        // has distance 10.
        m_closestHitFraction = hits_.Offer(
            MakeHit(*collider, from_.lerp(to_, result.m_hitFraction), normal, result.m_hitFraction * length_),
            result.m_hitFraction);
        return m_closestHitFraction;
    }

private:
    QueryFilter filter_;
    btVector3 from_;
    btVector3 to_;
    float length_;
    HitBuffer& hits_;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(QueryFilter filter, float length, HitBuffer& hits)
        : filter_(filter), length_(length), hits_(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayAccept(proxy); }

    // Works as the ray callback does, but takes the contact point from Bullet, since a swept shape
    // need not touch on the line its centre follows. m_hitPointLocal goes in as a world position
    // despite its name, while distance is how far the shape travelled.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* collider = filter_.Accepted(result.m_hitCollisionObject, PartOf(result.m_localShapeInfo));
        if (!collider || !hits_.Wants(result.m_hitFraction)) {
            return m_closestHitFraction;
        }
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        m_closestHitFraction =
            hits_.Offer(MakeHit(*collider, result.m_hitPointLocal, normal, result.m_hitFraction * length_),
                        result.m_hitFraction);
        return m_closestHitFraction;
    }

private:
    QueryFilter filter_;
    float length_;
    HitBuffer& hits_;
};

// Collects the distinct colliders that touch a probe object. No distance is kept, so no HitBuffer
// is involved and the results stay in the order found.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(QueryFilter filter, const btCollisionObject& probe, std::span<Collider*> results)
        : filter_(filter), probe_(probe), results_(results) {}

    // Once the span is full, every further object is turned away before its shapes are tested, so
    // a small buffer can shorten the query.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return count_ < results_.size() && filter_.MayAccept(proxy);
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        // Either side of the pair can be the probe, so it is told by address; shape, object and
        // index must then all come from the other side.
        const bool probeFirst = first->getCollisionObject() == &probe_;
        const btCollisionObjectWrapper* other = probeFirst ? second : first;
        // A compound's part arrives as its own shape; triangles of a mesh arrive without one.
        auto* collider = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        if (!collider || !PhysicsWorld::Accepts(*collider, filter_.layerMask, filter_.hitTriggers)) {
            collider = filter_.Accepted(other->getCollisionObject(), probeFirst ? secondIndex : firstIndex);
        }
        // One pair can yield several contact points, so a collider already in the list is skipped.
        // Room is checked again because a single object can report more than one collider after
        // needsCollision let it through.
        if (collider && count_ < results_.size() &&
            std::find(results_.begin(), results_.begin() + static_cast<long>(count_), collider) ==
                results_.begin() + static_cast<long>(count_)) {
            results_[count_++] = collider;
        }
        return 0;
    }

    size_t count() const { return count_; }

private:
    QueryFilter filter_;
    const btCollisionObject& probe_;
    std::span<Collider*> results_;
    size_t count_ = 0;
};

// The queries fetch the world here, so PrepareQueries has run before Bullet tests anything.
btCollisionWorld& PreparedWorld() {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.PrepareQueries();
    return world.native();
}

// Keeps the end point of a query finite: -5 gives 0, while 20000 and infinity both give 10000.
float CappedDistance(float maxDistance) {
    return std::clamp(maxDistance, 0.0f, Physics::kMaxDistance);
}

int Raycast(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
            float maxDistance, int layerMask, QueryTriggerInteraction triggers, bool closestOnly) {
    // An empty buffer ends the query silently, a bad point or direction with one logged error. In
    // each case results is left as it was.
    if (results.empty() || !UsablePoint(origin, "Raycast") || !UsableDirection(direction, "Raycast")) {
        return 0;
    }
    const float length = CappedDistance(maxDistance);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + glm::normalize(direction) * length);
    HitBuffer hits(results, closestOnly);
    RayCallback callback({layerMask, HitsTriggers(triggers)}, from, to, length, hits);
    PreparedWorld().rayTest(from, to, callback);
    return hits.Finish();
}

int Sweep(const btConvexShape& shape, const glm::vec3& origin, const glm::quat& orientation,
          const glm::vec3& direction, std::span<RaycastHit> results, bool closestOnly, float maxDistance,
          int layerMask, QueryTriggerInteraction triggers, const char* query) {
    if (results.empty() || !UsablePoint(origin, query) || !UsableDirection(direction, query) ||
        !IsFinite(orientation)) {
        return 0;
    }
    const float length = CappedDistance(maxDistance);
    const btQuaternion rotation = ToBt(glm::normalize(orientation));
    // Both ends share one rotation, so the shape slides without turning.
    const btTransform from(rotation, ToBt(origin));
    const btTransform to(rotation, ToBt(origin + glm::normalize(direction) * length));
    HitBuffer hits(results, closestOnly);
    SweepCallback callback({layerMask, HitsTriggers(triggers)}, length, hits);
    PreparedWorld().convexSweepTest(&shape, from, to, callback);
    return hits.Finish();
}

// The closest of a query's hits into the caller's optional hit.
template <class Query> bool Closest(RaycastHit* hit, Query query) {
    // Querying into a local hit lets the caller pass null and leaves the caller's hit untouched on
    // a miss. The span has one slot, matching the closest-only mode the callers ask for.
    RaycastHit closest;
    const bool found = query(std::span(&closest, 1)) > 0;
    if (found && hit) {
        *hit = closest;
    }
    return found;
}

int Overlap(btCollisionShape& shape, const glm::vec3& center, const glm::quat& orientation,
            std::span<Collider*> results, int layerMask, QueryTriggerInteraction triggers,
            const char* query) {
    if (results.empty() || !UsablePoint(center, query) || !IsFinite(orientation)) {
        return 0;
    }
    // The probe lives only for this call and is not added to the world; contactTest needs just its
    // shape and transform.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(ToBt(glm::normalize(orientation)), ToBt(center)));
    OverlapCallback callback({layerMask, HitsTriggers(triggers)}, probe, results);
    PreparedWorld().contactTest(&probe, callback);
    return static_cast<int>(callback.count());
}

// Drops signs and thickens flat sides, so the box has some size on each axis: (-0.5, 0, 2) becomes
// (0.5, 0.0001, 2).
btVector3 ProbeExtents(const glm::vec3& halfExtents) {
    return ToBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f)));
}

} // namespace

glm::vec3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::SetGravity(const glm::vec3& gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}
// The world is told whether layers collide, the opposite of ignore, so the flag is flipped here
// and flipped back in GetIgnoreLayerCollision. The two body functions below do the same.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Get().SetLayerCollision(a, b, !ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !PhysicsWorld::Get().layerCollisions().Collides(a, b);
}
void Physics::IgnoreCollision(Rigidbody& a, Rigidbody& b, bool ignore) {
    PhysicsWorld::Get().SetBodiesCollide(a, b, !ignore);
}
bool Physics::GetIgnoreCollision(const Rigidbody& a, const Rigidbody& b) {
    return !PhysicsWorld::Get().BodiesCollide(a, b);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

bool Physics::LoadSettings(const std::string& assetPath) {
    std::optional<std::string> text = Assets::LoadBytes(assetPath);
    if (!text) {
        Log::Error("Physics settings '" + assetPath + "' are missing");
        return false;
    }
    // With exceptions off, a syntax error comes back as a discarded value rather than a throw.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Physics settings '" + assetPath + "' are not valid JSON");
        return false;
    }
    return ApplySettings(json, assetPath);
}

// Sections are applied one by one as they are read, and each is optional: a missing key leaves
// that setting alone. A false return stops at the first error, with the sections before it already
// applied.
bool Physics::ApplySettings(const nlohmann::json& settings, const std::string& source) {
    auto fail = [&source](const std::string& why) {
        Log::Error("Physics settings '" + source + "': " + why);
        return false;
    };
    if (!settings.is_object()) {
        return fail("expected an object");
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // Names go in first because collidesWith below finds its layers through NameToLayer. A name's
    // place in the list is its layer number, counted from 0.
    if (auto layers = settings.find("layers"); layers != settings.end()) {
        if (!layers->is_array() || layers->size() > LayerMask::kLayerCount) {
            return fail("\"layers\" must list at most 32 names");
        }
        for (size_t i = 0; i < layers->size(); ++i) {
            if (!(*layers)[i].is_string()) {
                return fail("layer names must be strings");
            }
            LayerMask::SetLayerName(static_cast<int>(i), (*layers)[i].get<std::string>());
        }
    }
    if (auto gravity = settings.find("gravity"); gravity != settings.end()) {
        if (!gravity->is_array() || gravity->size() != 3 || !(*gravity)[0].is_number() ||
            !(*gravity)[1].is_number() || !(*gravity)[2].is_number()) {
            return fail("\"gravity\" must be three numbers");
        }
        world.SetGravity(
            {(*gravity)[0].get<float>(), (*gravity)[1].get<float>(), (*gravity)[2].get<float>()});
    }
    // A value of another type is passed over and the current setting kept; the same goes for
    // solverIterations when JsonInteger yields nothing.
    if (auto hit = settings.find("queriesHitTriggers"); hit != settings.end() && hit->is_boolean()) {
        world.SetQueriesHitTriggers(hit->get<bool>());
    }
    if (auto iterations = settings.find("solverIterations"); iterations != settings.end()) {
        if (const std::optional<int> count = JsonInteger<int>(*iterations)) {
            world.SetSolverIterations(*count);
        }
    }
    // Each listed layer collides only with the layers it lists; a pair collides when both sides agree.
    if (auto matrix = settings.find("collidesWith"); matrix != settings.end()) {
        if (!matrix->is_object()) {
            return fail("\"collidesWith\" must map layer names to lists of layer names");
        }
        for (const auto& [name, partners] : matrix->items()) {
            int layer = LayerMask::NameToLayer(name);
            if (layer < 0 || !partners.is_array()) {
                return fail("unknown layer '" + name + "' or its partners are not a list");
            }
            uint32_t allowed = 0;
            for (const auto& partner : partners) {
                int other = partner.is_string() ? LayerMask::NameToLayer(partner.get<std::string>()) : -1;
                if (other < 0) {
                    return fail("layer '" + name + "' lists an unknown layer " + partner.dump());
                }
                allowed |= 1u << other;
            }
            // Pairs are only cleared here, so one side leaving the other out is enough. Say layer
            // 0 lists 0 and 1, while layer 1 lists only itself: the first mask is 3 and keeps the
            // pair, the second is 2 and clears it. A layer that should meet itself has to list
            // itself.
            for (int other = 0; other < LayerMask::kLayerCount; ++other) {
                if (!((allowed >> other) & 1u)) {
                    world.SetLayerCollision(layer, other, false);
                }
            }
        }
    }
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    // The engine:: prefix is needed: inside this member, a plain Raycast would find
    // Physics::Raycast and hide the helper.
    return Closest(hit, [&](std::span<RaycastHit> one) {
        return engine::Raycast(origin, direction, one, maxDistance, layerMask, triggers, true);
    });
}

int Physics::RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction,
                             std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    // The final false makes HitBuffer keep one entry per collider instead of the closest hit
    // alone.
    return engine::Raycast(origin, direction, results, maxDistance, layerMask, triggers, false);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit* hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // The sign is dropped and the radius kept to at least 0.0001, so a radius of 0 still sweeps a
    // tiny sphere.
    btSphereShape sphere(std::max(std::abs(radius), 1e-4f));
    return Closest(hit, [&](std::span<RaycastHit> one) {
        return Sweep(sphere, origin, glm::quat(1, 0, 0, 0), direction, one, true, maxDistance, layerMask,
                     triggers, "SphereCast");
    });
}

bool Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                      RaycastHit* hit, const glm::quat& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    btBoxShape box(ProbeExtents(halfExtents));
    return Closest(hit, [&](std::span<RaycastHit> one) {
        return Sweep(box, center, orientation, direction, one, true, maxDistance, layerMask, triggers,
                     "BoxCast");
    });
}

int Physics::BoxCastNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                             const glm::vec3& direction, std::span<RaycastHit> results,
                             const glm::quat& orientation, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    btBoxShape box(ProbeExtents(halfExtents));
    return Sweep(box, center, orientation, direction, results, false, maxDistance, layerMask, triggers,
                 "BoxCastNonAlloc");
}

// Colliders come back in the order Bullet meets them, unlike the hits of the cast queries, which
// are sorted by distance.
int Physics::OverlapSphereNonAlloc(const glm::vec3& position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    btSphereShape sphere(std::max(std::abs(radius), 1e-4f));
    return Overlap(sphere, position, glm::quat(1, 0, 0, 0), results, layerMask, triggers, "OverlapSphere");
}

int Physics::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                                std::span<Collider*> results, const glm::quat& orientation, int layerMask,
                                QueryTriggerInteraction triggers) {
    btBoxShape box(ProbeExtents(halfExtents));
    return Overlap(box, center, orientation, results, layerMask, triggers, "OverlapBox");
}

bool Physics::CheckSphere(const glm::vec3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    // One slot is enough for a yes or no, and once it is filled needsCollision turns the remaining
    // objects away.
    Collider* any = nullptr;
    return OverlapSphereNonAlloc(position, radius, std::span(&any, 1), layerMask, triggers) > 0;
}

} // namespace engine
