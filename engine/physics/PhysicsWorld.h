#pragma once

#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PoseWriter.h"
#include "engine/scene/System.h"

#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class Joint;
class Rigidbody;

// The Bullet world behind the physics components. It steps once per engine fixed step by the fixed
// delta time of that step, after FixedUpdate; before each step it takes in what changed on the scene
// side (parts added or removed, transforms moved or scaled, layers changed), after it writes the
// bodies' poses back to their transforms and delivers contact and trigger events.
class PhysicsWorld final : public System {
public:
    // The world, made on first use; it registers itself with the runtime whenever a part joins it.
    static PhysicsWorld& Get();
    // Replaces the world with a fresh one with default settings; tests call it after Runtime::Reset.
    static void Reset();
    ~PhysicsWorld() override;

    void OnFixedStep(float step) override;

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    int solverIterations() const;
    void SetSolverIterations(int iterations);
    const LayerCollisionMatrix& layerCollisions() const { return layerCollisions_; }
    void SetLayerCollision(int a, int b, bool collide);
    // Whether the solid colliders of the two bodies meet; a pair set apart comes together again when
    // either body leaves the world.
    void SetBodiesCollide(Rigidbody& a, Rigidbody& b, bool collide);
    bool BodiesCollide(const Rigidbody& a, const Rigidbody& b) const;

    // Takes in pending scene-side changes now rather than at the next step.
    void SyncTransforms();
    // Brings the world up to date for a query.
    void PrepareQueries();

    btDiscreteDynamicsWorld& native() { return *world_; }
    // The collider behind a collision object and, for a body's compound, the index of its part.
    Collider* ColliderOf(const btCollisionObject* object, int part) const;
    // Whether a query with this layer mask and trigger choice may report the collider.
    static bool Accepts(const Collider& collider, int layerMask, bool hitTriggers);
    // Whether a query may find anything in the object before its parts are looked at.
    static bool MayAccept(const btCollisionObject& object, int layerMask, bool hitTriggers);

    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    // Puts the body where its transform now is, keeping its velocity.
    void Teleport(Rigidbody& body);
    // Something about the world's parts changed; it is taken in before the next step or query.
    void MarkDirty() { dirty_ = true; }

    // Two bodies' ids, smaller first: the key of a pair set apart.
    using BodyPair = std::pair<int, int>;
    static BodyPair PairOf(int a, int b) { return a < b ? BodyPair{a, b} : BodyPair{b, a}; }

private:
    PhysicsWorld();

    // Whether two parts of compounds (or a part and a plain object) may touch, by their layers.
    static bool ShapesCollide(const btCollisionShape* a, const btCollisionShape* b);
    static Rigidbody* FindBody(const Collider& collider);
    void Prepare(float step);
    void SyncBody(Rigidbody& body, float step);
    void SyncCollider(Collider& collider);
    void Restructure();
    void AttachCollider(Collider& collider, Rigidbody* body);
    void BuildShape(Collider& collider, bool movable);
    void UpdateBodyLayers(Rigidbody& body);
    void RebuildCompound(Rigidbody& body);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddObject(Collider& collider);
    void RemoveObject(Collider& collider);
    void PlaceObject(Collider& collider);
    void BuildJoint(Joint& joint);
    void ReleaseJoint(Joint& joint);
    // Hands the joint's current settings to its constraint, which takes in only what changed.
    void DescribeJoint(Joint& joint);
    void ReleaseJointsOf(const Rigidbody& body);
    void ProjectJoints();
    void WriteBack();
    void Detach();

    // The pairs of bodies whose solid colliders pass through each other, by body id; the pair filter
    // reads it, so it is made first.
    std::set<BodyPair> apartBodies_;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    glm::vec3 gravity_{0, -9.81f, 0};
    bool queriesHitTriggers_ = true;
    LayerCollisionMatrix layerCollisions_;

    // In the order they joined, which keeps every pass over them deterministic.
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    PoseWriter poses_;
    ContactTracker contacts_;
    // Shapes replaced during a restructure, kept until nothing in Bullet can refer to them.
    std::vector<std::unique_ptr<btCollisionShape>> retired_;
    bool dirty_ = false;
    bool allFiltersDirty_ = false;
    bool aabbsStale_ = false;
    uint64_t nextSerial_ = 1;
    int nextBodyId_ = 1;
};

} // namespace engine
