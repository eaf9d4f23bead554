#pragma once

#include "engine/physics/JointConstraint.h"

#include <btBulletDynamicsCommon.h>
#include <map>
#include <memory>
#include <vector>

namespace bench {

// The same bodies, static colliders and joint rows as the physics layer's world, in a Bullet world of
// its own: each body as it stands now (pose, velocities, gravity, motion settings and flags), so the
// copy steps on from the moment it was taken, without the layer, its scene or anything that drives it.
// Pairs are found as the layer finds them: through its pair filter (layers, the parts of one body,
// bodies set apart such as a held weapon and its holder), and a joint lets its bodies meet only when
// the layer's does.
class DirectWorld {
public:
    explicit DirectWorld(btDiscreteDynamicsWorld& source)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setGravity(source.getGravity());
        world_.setForceUpdateAllAabbs(false);
        world_.getSolverInfo().m_numIterations = source.getSolverInfo().m_numIterations;
        world_.getPairCache()->setOverlapFilterCallback(source.getPairCache()->getOverlapFilterCallback());
        std::map<const btCollisionObject*, btRigidBody*> copies;
        for (int i = 0; i < source.getNumCollisionObjects(); ++i) {
            const btCollisionObject* original = source.getCollisionObjectArray()[i];
            const btBroadphaseProxy* proxy = original->getBroadphaseHandle();
            if (const btRigidBody* body = btRigidBody::upcast(original)) {
                copies[original] = AddBody(*body, *proxy);
            } else {
                AddObject(*original);
            }
        }
        for (int i = 0; i < source.getNumConstraints(); ++i) {
            const auto* joint = static_cast<const engine::JointConstraint*>(source.getConstraint(i));
            btRigidBody* a = copies[&joint->getRigidBodyA()];
            auto found = copies.find(&joint->getRigidBodyB());
            btRigidBody& b = found == copies.end() ? btTypedConstraint::getFixedBody() : *found->second;
            auto copy = std::make_unique<engine::JointConstraint>(*a, b, joint->frameA(), joint->frameB());
            copy->SetSettings(joint->settings());
            world_.addConstraint(copy.get(), LinkedBodiesApart(*joint));
            joints_.push_back(std::move(copy));
        }
    }
    DirectWorld(const DirectWorld&) = delete;
    DirectWorld& operator=(const DirectWorld&) = delete;
    ~DirectWorld() {
        for (auto& joint : joints_) {
            world_.removeConstraint(joint.get());
        }
        for (auto& body : bodies_) {
            world_.removeRigidBody(body.get());
        }
        for (auto& object : objects_) {
            world_.removeCollisionObject(object.get());
        }
    }

    // One fixed step of that length.
    void Step(float step) { world_.stepSimulation(step, 0, step); }
    // Bodies in the copy (moving or not).
    int BodyCount() const { return static_cast<int>(bodies_.size()); }

private:
    // Whether the joint keeps its bodies from meeting: Bullet then lists it on its first body.
    static bool LinkedBodiesApart(const btTypedConstraint& joint) {
        const btRigidBody& a = joint.getRigidBodyA();
        for (int i = 0; i < a.getNumConstraintRefs(); ++i) {
            if (const_cast<btRigidBody&>(a).getConstraintRef(i) == &joint) {
                return true;
            }
        }
        return false;
    }

    // The pair filter tells bodies, parts and triggers apart by the objects' user indices.
    static void CopyFilterKeys(const btCollisionObject& original, btCollisionObject& copy) {
        copy.setUserIndex(original.getUserIndex());
        copy.setUserIndex2(original.getUserIndex2());
    }

    btRigidBody* AddBody(const btRigidBody& body, const btBroadphaseProxy& proxy) {
        const btScalar mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
        btRigidBody::btRigidBodyConstructionInfo info(
            mass, nullptr, const_cast<btCollisionShape*>(body.getCollisionShape()), body.getLocalInertia());
        info.m_startWorldTransform = body.getWorldTransform();
        info.m_friction = body.getFriction();
        info.m_linearDamping = body.getLinearDamping();
        info.m_angularDamping = body.getAngularDamping();
        info.m_linearSleepingThreshold = body.getLinearSleepingThreshold();
        info.m_angularSleepingThreshold = body.getAngularSleepingThreshold();
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setCollisionFlags(body.getCollisionFlags());
        copy->setFlags(body.getFlags());
        copy->setLinearFactor(body.getLinearFactor());
        copy->setAngularFactor(body.getAngularFactor());
        copy->setLinearVelocity(body.getLinearVelocity());
        copy->setAngularVelocity(body.getAngularVelocity());
        copy->forceActivationState(body.getActivationState());
        CopyFilterKeys(body, *copy);
        world_.addRigidBody(copy.get(), proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
        // Adding a body hands it the world's gravity; a body that ignores gravity keeps its own.
        copy->setGravity(body.getGravity());
        bodies_.push_back(std::move(copy));
        return bodies_.back().get();
    }

    void AddObject(const btCollisionObject& original) {
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(const_cast<btCollisionShape*>(original.getCollisionShape()));
        copy->setWorldTransform(original.getWorldTransform());
        copy->setFriction(original.getFriction());
        copy->setCollisionFlags(original.getCollisionFlags());
        copy->forceActivationState(original.getActivationState());
        CopyFilterKeys(original, *copy);
        const btBroadphaseProxy* proxy = original.getBroadphaseHandle();
        world_.addCollisionObject(copy.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        objects_.push_back(std::move(copy));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<engine::JointConstraint>> joints_;
};

} // namespace bench
