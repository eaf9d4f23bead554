/*
 * Mirrors the engine's registered bodies, colliders and joints into a Bullet world and carries
 * poses both ways around each step. Registering only lists a part and raises flags; Prepare later
 * compares transforms with the last synced state, and Restructure then builds shapes, attachments,
 * body compounds and joints in that order, because each stage uses what the one before it made. A
 * solid collider under a body becomes a part of that body's compound, while triggers and bodiless
 * colliders get a collision object of their own. OnFixedStep runs Prepare, the Bullet step, joint
 * projection, the write-back to transforms and contact events.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointConstraint.h"
#include "engine/physics/JointSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace engine {

namespace {

// Bullet's blocks come from the kept free lists from the program's start, before any world or body
// exists to allocate under the default allocator.
const struct InstallBulletAllocator {
    InstallBulletAllocator() { BulletAllocator::Install(); }
} installBulletAllocator;

// What the pair filter needs to know of an object, kept in its second user index.
constexpr int kHasBody = 1; // a body, or a trigger that moves with one
// AddBody sets this for a body that is not kinematic. A kinematic body against a solid static
// collider therefore combines to 1 | 0 = 1, which the filter turns down.
constexpr int kDynamic = 2;
constexpr int kTrigger = 4;

// Layers decide first; then pairs without a body never meet, solid pairs need a dynamic side, the
// parts of one body never meet each other, and neither do the solid parts of two bodies set apart.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const std::set<PhysicsWorld::BodyPair>& apart) : apart_(apart) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        // Installing a filter callback replaces Bullet's own group and mask test, so it is
        // repeated here. Both sides must agree.
        if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
            !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) {
            return false;
        }
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        // The two kinds are merged because it doesn't matter which side brings a bit. A dynamic
        // body on static ground gives 3 | 0 = 3 and passes; a kinematic body in a static trigger
        // gives 1 | 4 = 5 and passes as well.
        const int kinds = a->getUserIndex2() | b->getUserIndex2();
        if (!(kinds & kHasBody)) {
            return false;
        }
        if (!(kinds & kTrigger) && !(kinds & kDynamic)) {
            return false;
        }
        // The first user index is the id of the body, or 0 for an object without one. If only b
        // has none, the ids below differ and no stored pair contains 0, so testing one side is
        // enough.
        if (a->getUserIndex() == 0) {
            return true;
        }
        if (a->getUserIndex() == b->getUserIndex()) {
            return false;
        }
        // Setting bodies apart affects solid contact only, so a trigger still notices a body that
        // its own body passes through. The empty test spares the set lookup in the usual case.
        return (kinds & kTrigger) || apart_.empty() ||
               !apart_.contains(PhysicsWorld::PairOf(a->getUserIndex(), b->getUserIndex()));
    }

private:
    const std::set<PhysicsWorld::BodyPair>& apart_;
};

// Bullet takes filters as int. Layer 31 comes out negative, but its bit is kept and the filter
// only ANDs the values.
int Bits(uint32_t mask) {
    return static_cast<int>(mask);
}

std::unique_ptr<PhysicsWorld>& Instance() {
    static std::unique_ptr<PhysicsWorld> instance;
    return instance;
}

// A collider's pose in world space, without scale: its centre and its object's rotation.
btTransform ColliderPose(const Collider& collider) {
    const Transform* t = collider.transform();
    return ToBt(t->TransformPoint(collider.center()), glm::normalize(t->rotation()));
}

bool IsFinite(const btTransform& pose) {
    const btVector3& o = pose.getOrigin();
    btQuaternion q = pose.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.w()) &&
           std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z());
}

bool SamePose(const btTransform& a, const btTransform& b) {
    constexpr btScalar kTolerance = 1e-5f;
    return (a.getOrigin() - b.getOrigin()).length2() < kTolerance * kTolerance &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < kTolerance;
}

} // namespace

PhysicsWorld& PhysicsWorld::Get() {
    auto& instance = Instance();
    if (!instance) {
        instance.reset(new PhysicsWorld());
    }
    return *instance;
}

// Parts of the old world don't carry over: its destructor marks them unregistered, and they have
// to register again to be simulated.
void PhysicsWorld::Reset() {
    auto& instance = Instance();
    if (instance) {
        // The runtime was handed a raw pointer to this world, so it is taken out before the world
        // is deleted.
        Runtime::Get().RemoveSystem(instance.get());
    }
    instance.reset(new PhysicsWorld());
}

// Members are made in the order the header declares them, so everything the Bullet world points to
// exists before it and, destruction running backwards, outlives it.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>(apartBodies_)),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(ToBt(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects are placed by hand, so the step only refreshes the bounds of moving ones.
    world_->setForceUpdateAllAabbs(false);
    gCompoundChildShapePairCallback = &PhysicsWorld::ShapesCollide;
}

PhysicsWorld::~PhysicsWorld() {
    Detach();
    gCompoundChildShapePairCallback = nullptr;
}

// Joints go first because their constraints refer to bodies. The components outlive the world, so
// each is left in a state from which it can register again.
void PhysicsWorld::Detach() {
    for (Joint* joint : joints_) {
        ReleaseJoint(*joint);
        joint->registered_ = false;
    }
    for (Collider* collider : colliders_) {
        RemoveObject(*collider);
        collider->registered_ = false;
        collider->attached_ = false;
        collider->body_ = nullptr;
    }
    for (Rigidbody* body : bodies_) {
        RemoveBody(*body);
        body->registered_ = false;
    }
    joints_.clear();
    colliders_.clear();
    bodies_.clear();
    poses_.Clear();
    contacts_.Clear();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("Physics: gravity must be finite");
        return;
    }
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    // Bullet hands new world gravity only to bodies that are awake, so a resting body would stay
    // as it was. Each one is told that its settings changed and is woken.
    for (Rigidbody* body : bodies_) {
        body->SettingsChanged();
        body->WakeUp();
    }
}

int PhysicsWorld::solverIterations() const {
    return world_->getSolverInfo().m_numIterations;
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    // Zero and negative counts become 1.
    world_->getSolverInfo().m_numIterations = std::max(1, iterations);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    layerCollisions_.SetCollides(a, b, collide);
    // Bullet copies group and mask when an object is added, so a changed matrix reaches existing
    // objects only when Restructure takes them out and adds them again.
    allFiltersDirty_ = true;
    dirty_ = true;
}

void PhysicsWorld::SetBodiesCollide(Rigidbody& a, Rigidbody& b, bool collide) {
    if (!a.registered_ || !b.registered_ || &a == &b) {
        return;
    }
    const BodyPair pair = PairOf(a.id_, b.id_);
    // Both erase and insert report whether the set changed, so repeating a call with the same
    // choice doesn't cost a re-add.
    const bool changed = collide ? apartBodies_.erase(pair) > 0 : apartBodies_.insert(pair).second;
    if (changed) {
        // Taken out and put back, the body meets the broadphase again: the pair is dropped or found.
        a.readdPending_ = true;
        dirty_ = true;
    }
}

bool PhysicsWorld::BodiesCollide(const Rigidbody& a, const Rigidbody& b) const {
    return !a.registered_ || !b.registered_ || !apartBodies_.contains(PairOf(a.id_, b.id_));
}

// A body enters the broadphase with the layers of all its parts combined, so a pair can pass there
// although these two parts may not touch. This test uses the layer of each part; a shape with no
// collider behind it is let through.
bool PhysicsWorld::ShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* first = static_cast<const Collider*>(a->getUserPointer());
    const auto* second = static_cast<const Collider*>(b->getUserPointer());
    return !first || !second || Get().layerCollisions_.Collides(first->layer_, second->layer_);
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int part) const {
    if (object->getInternalType() != btCollisionObject::CO_RIGID_BODY) {
        return static_cast<Collider*>(object->getUserPointer());
    }
    // The cast relies on RebuildCompound giving a body its compound before the body first enters
    // the world. The part index counts children of that compound and is ignored for a standalone
    // object.
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (part < 0 || part >= compound->getNumChildShapes()) {
        return nullptr;
    }
    return static_cast<Collider*>(compound->getChildShape(part)->getUserPointer());
}

bool PhysicsWorld::Accepts(const Collider& collider, int layerMask, bool hitTriggers) {
    // Bit n of the mask stands for layer n: mask 6, binary 110, accepts layers 1 and 2. The layer
    // is read from the game object, so a change counts before it has been synced.
    return collider.registered_ && ((layerMask >> collider.gameObject()->layer()) & 1) &&
           (hitTriggers || !collider.isTrigger_);
}

bool PhysicsWorld::MayAccept(const btCollisionObject& object, int layerMask, bool hitTriggers) {
    if (object.getInternalType() == btCollisionObject::CO_RIGID_BODY) {
        // A body is worth the narrow phase only when one of its parts could be reported: the AI's wide
        // searches for items and cover would otherwise test every limb of every fighter around.
        const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const auto* part = static_cast<const Collider*>(compound->getChildShape(i)->getUserPointer());
            if (part && Accepts(*part, layerMask, hitTriggers)) {
                return true;
            }
        }
        return false;
    }
    const auto* collider = static_cast<const Collider*>(object.getUserPointer());
    return collider && Accepts(*collider, layerMask, hitTriggers);
}

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) {
    // The search starts at the collider's own object and the nearest registered body wins. A body
    // that is not registered is passed over, so its colliders go to a body further up or, if there
    // is none, become static.
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
        if (body && body->registered_) {
            return body;
        }
    }
    return nullptr;
}

// ---- membership ----

void PhysicsWorld::Register(Rigidbody& body) {
    Runtime::Get().AddSystem(this);
    if (body.registered_) {
        return;
    }
    body.registered_ = true;
    // Ids count up from 1 and are not reused within a world, so no stored pair can match a later
    // body and 0 stays free to mean no body.
    body.id_ = nextBodyId_++;
    // This makes the next Restructure compute the mass properties and put the body into Bullet;
    // until then it is only listed.
    body.compoundDirty_ = true;
    bodies_.push_back(&body);
    poses_.MarkStale();
    dirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (!body.registered_) {
        return;
    }
    // Constraints hold references to the Bullet body, so they are released before it leaves the
    // world.
    ReleaseJointsOf(body);
    RemoveBody(body);
    // The colliders stay registered but lose their owner. The next Restructure attaches them to a
    // body further up or makes them static.
    for (Collider* collider : colliders_) {
        if (collider->body_ == &body) {
            RemoveObject(*collider);
            collider->attached_ = false;
            collider->body_ = nullptr;
        }
    }
    body.registered_ = false;
    std::erase_if(apartBodies_, [&body](const BodyPair& pair) {
        return pair.first == body.id_ || pair.second == body.id_;
    });
    std::erase(bodies_, &body);
    poses_.MarkStale();
    dirty_ = true;
}

void PhysicsWorld::Register(Collider& collider) {
    Runtime::Get().AddSystem(this);
    if (collider.registered_) {
        return;
    }
    collider.registered_ = true;
    collider.serial_ = nextSerial_++;
    collider.shapeDirty_ = true;
    collider.attached_ = false;
    collider.body_ = nullptr;
    // Recording the current layer, parent and version keeps the first SyncCollider from taking the
    // initial state for a change.
    collider.layer_ = collider.gameObject()->layer();
    collider.syncedParent_ = collider.transform()->parent();
    collider.syncedVersion_ = collider.transform()->worldVersion();
    colliders_.push_back(&collider);
    dirty_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.registered_) {
        return;
    }
    RemoveObject(collider);
    // Read before the fields below are cleared. A standalone collider is in no compound, so it
    // needs no rebuild.
    Rigidbody* body = collider.attached_ && !collider.standalone_ ? collider.body_ : nullptr;
    collider.registered_ = false;
    collider.attached_ = false;
    collider.body_ = nullptr;
    // RebuildCompound gathers its parts from this list, so the collider has to be gone from it
    // first.
    std::erase(colliders_, &collider);
    // The compound still points at this collider's shape, which may be about to go.
    if (body) {
        RebuildCompound(*body);
    }
}

void PhysicsWorld::Register(Joint& joint) {
    Runtime::Get().AddSystem(this);
    if (joint.registered_) {
        return;
    }
    joint.registered_ = true;
    joint.dirty_ = true;
    joints_.push_back(&joint);
    dirty_ = true;
}

void PhysicsWorld::Unregister(Joint& joint) {
    if (!joint.registered_) {
        return;
    }
    ReleaseJoint(joint);
    joint.registered_ = false;
    std::erase(joints_, &joint);
}

// ---- Bullet objects ----

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.inWorld_) {
        return;
    }
    body.ApplyMotionSettings(Time::fixedDeltaTime());
    body.body_->setUserIndex(body.id_);
    // A dynamic body gets 1 | 2 = 3 and a kinematic one 1. The pair filter reads this and the id
    // as soon as the body is added, so both are set beforehand; a later switch of kind shows here
    // only after a re-add.
    body.body_->setUserIndex2(kHasBody | (body.isKinematic_ ? 0 : kDynamic));
    world_->addRigidBody(body.body_.get(), Bits(body.layers_), Bits(body.collidingLayers_));
    body.inWorld_ = true;
    body.readdPending_ = false;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.inWorld_) {
        world_->removeRigidBody(body.body_.get());
        body.inWorld_ = false;
    }
}

void PhysicsWorld::AddObject(Collider& collider) {
    if (collider.objectInWorld_ || !collider.shape_) {
        return;
    }
    // The object is made once and reused on later adds, so everything that depends on the
    // collider's present state is set again below.
    if (!collider.object_) {
        collider.object_ = std::make_unique<btCollisionObject>();
        collider.object_->setUserPointer(&collider);
        collider.object_->setFriction(0.6f);
    }
    btCollisionObject& object = *collider.object_;
    object.setCollisionShape(collider.shape_.get());
    // A solid collider with a body is part of its compound and doesn't come here, so a moving
    // object is a trigger riding on a body. Its kind is 1 | 4 = 5; a static trigger has 4 and a
    // solid static collider 0.
    const bool moving = collider.body_ != nullptr;
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger_) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    // A plain setActivationState is ignored once an object has DISABLE_DEACTIVATION, so a reused
    // object that lost its body could not become static again without the forced call.
    object.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object.setUserIndex(moving ? collider.body_->id_ : 0);
    object.setUserIndex2((moving ? kHasBody : 0) | (collider.isTrigger_ ? kTrigger : 0));
    object.setWorldTransform(ColliderPose(collider));
    world_->addCollisionObject(&object, Bits(1u << collider.layer_),
                               Bits(layerCollisions_.CollidingLayers(collider.layer_)));
    collider.objectInWorld_ = true;
}

void PhysicsWorld::RemoveObject(Collider& collider) {
    if (collider.objectInWorld_) {
        world_->removeCollisionObject(collider.object_.get());
        collider.objectInWorld_ = false;
    }
}

void PhysicsWorld::PlaceObject(Collider& collider) {
    btTransform pose = ColliderPose(collider);
    if (!IsFinite(pose)) {
        Log::Error("Collider on '" + collider.gameObject()->name +
                   "': its transform is not finite; not moved");
        return;
    }
    collider.object_->setWorldTransform(pose);
    // The step doesn't refresh the bounds of static objects. Without this call the broadphase
    // would go on looking for the collider at its old place.
    world_->updateSingleAabb(collider.object_.get());
}

void PhysicsWorld::BuildShape(Collider& collider, bool movable) {
    // The body's compound may still point at the old shape, so it is parked until Restructure has
    // rebuilt every compound that used it.
    if (collider.shape_) {
        retired_.push_back(std::move(collider.shape_));
    }
    // The standalone object also points at the old shape. Out of the world, it no longer counts as
    // placed, so AttachCollider adds it again with the new one.
    RemoveObject(collider);
    if (collider.attached_ && !collider.standalone_ && collider.body_) {
        collider.body_->compoundDirty_ = true;
    }
    // The scale and movability used are kept so that SyncCollider and Restructure can tell when
    // the shape no longer fits.
    collider.builtScale_ = collider.transform()->lossyScale();
    collider.builtMovable_ = movable;
    // The result may be null. The collider then stays registered and attached, but is left out of
    // compounds and of the world.
    collider.shape_ = collider.CreateShape(collider.builtScale_, movable);
    if (collider.shape_) {
        collider.shape_->setUserPointer(&collider);
    }
    collider.shapeDirty_ = false;
}

void PhysicsWorld::AttachCollider(Collider& collider, Rigidbody* body) {
    const bool standalone = collider.isTrigger_ || !body;
    // False only for a standalone collider that has a shape but is not in the world, as after
    // BuildShape took it out. It then has to be added although its body and role are unchanged.
    const bool placed = !standalone || collider.objectInWorld_ || !collider.shape_;
    if (collider.attached_ && collider.body_ == body && collider.standalone_ == standalone && placed) {
        return;
    }
    RemoveObject(collider);
    // Both the body being left and the one being joined need a new compound. Restructure handles
    // bodies after all colliders, so it sees both flags.
    if (collider.attached_ && !collider.standalone_ && collider.body_) {
        collider.body_->compoundDirty_ = true;
    }
    collider.body_ = body;
    collider.standalone_ = standalone;
    collider.attached_ = true;
    if (standalone) {
        AddObject(collider);
    } else {
        body->compoundDirty_ = true;
    }
}

void PhysicsWorld::UpdateBodyLayers(Rigidbody& body) {
    // The body gets the union over its solid parts: parts on layers 0 and 3 give 1 | 8 = 9. A body
    // without parts keeps 0 in both fields, so it passes no layer test.
    body.layers_ = 0;
    body.collidingLayers_ = 0;
    for (Collider* collider : colliders_) {
        if (collider->attached_ && !collider->standalone_ && collider->body_ == &body) {
            body.layers_ |= 1u << collider->layer_;
            body.collidingLayers_ |= layerCollisions_.CollidingLayers(collider->layer_);
        }
    }
}

void PhysicsWorld::RebuildCompound(Rigidbody& body) {
    RemoveBody(body);
    // Joint frames were computed against the old mass frame, which is about to change, so the
    // constraints are dropped and built again by Restructure.
    ReleaseJointsOf(body);
    std::vector<Collider*> parts;
    for (Collider* collider : colliders_) {
        if (collider->attached_ && !collider->standalone_ && collider->body_ == &body && collider->shape_) {
            parts.push_back(collider);
        }
    }
    const btTransform rigid = body.RigidPose();
    // The false turns off Bullet's tree over the children, so none has to be maintained while
    // parts are placed twice.
    auto compound = BlockPool<btCompoundShape>::Make(false, static_cast<int>(parts.size()));
    std::vector<btScalar> masses;
    float volume = 0;
    for (Collider* part : parts) {
        part->partPose_ = rigid.inverse() * ColliderPose(*part);
        compound->addChildShape(part->partPose_, part->shape_.get());
        float partVolume = part->Volume(part->builtScale_);
        masses.push_back(partVolume);
        volume += partVolume;
    }
    btTransform massFrame = btTransform::getIdentity();
    btVector3 inertia(1, 1, 1);
    if (!parts.empty()) {
        for (btScalar& share : masses) {
            // The mass is shared by volume: with mass 10 and volumes 1 and 3 the parts get 2.5 and
            // 7.5. If the volumes sum to zero, each part gets an equal share.
            share =
                volume > 0 ? body.mass_ * share / volume : body.mass_ / static_cast<btScalar>(parts.size());
        }
        compound->calculatePrincipalAxisTransform(masses.data(), massFrame, inertia);
    }
    // A custom centre replaces only the origin. The axes and the inertia still come from the
    // parts, or stay at identity and (1, 1, 1) for a body without any.
    if (body.customCenterOfMass_) {
        massFrame.setOrigin(ToBt(*body.customCenterOfMass_));
    }
    // The body's frame is its centre of mass on its principal axes; the parts are placed relative to it.
    const btTransform toMassFrame = massFrame.inverse();
    // A second pass is needed because the mass frame is known only once all parts are in. Child i
    // is parts[i], as they were added in that order; the false puts off the bounds, which are
    // computed once afterwards.
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        compound->updateChildTransform(i, toMassFrame * parts[static_cast<size_t>(i)]->partPose_, false);
    }
    compound->recalculateLocalAabb();
    body.massFrame_ = massFrame;
    body.inertia_ = ToGlm(inertia);
    // The body is switched to the new compound before the assignment below frees the old one.
    body.body_->setCollisionShape(compound.get());
    body.compound_ = std::move(compound);
    const btTransform pose = rigid * massFrame;
    body.body_->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so both are
    // set; a shifted centre of mass must not look like motion.
    body.body_->setInterpolationWorldTransform(pose);
    body.compoundDirty_ = false;
    UpdateBodyLayers(body);
    // The body now stands where its transform is. Recording that keeps SyncBody from treating it
    // as a fresh move.
    body.syncedVersion_ = body.transform()->worldVersion();
    body.syncedLocalPosition_ = body.transform()->localPosition();
    body.syncedLocalRotation_ = body.transform()->localRotation();
    AddBody(body);
    dirty_ = true;
}

// ---- joints ----

void PhysicsWorld::BuildJoint(Joint& joint) {
    ReleaseJoint(joint);
    Rigidbody* own = joint.gameObject()->GetComponent<Rigidbody>();
    Rigidbody* connected = joint.connectedBody_.get();
    // Tells a joint meant to be tied to the world from one whose connected body is gone or not yet
    // in the world. The latter is not built, rather than being pinned to the world by mistake.
    const bool wantsBody = !joint.connectedBody_.SameTarget(Ref<Rigidbody>());
    // Leaving here keeps dirty_ set by ReleaseJoint, so the joint is tried again at the next
    // Restructure.
    if (!own || !own->inWorld_ || (wantsBody && (!connected || !connected->inWorld_)) || own == connected) {
        return;
    }
    // Joint frames are stored relative to the body's transform, while Bullet measures from the
    // mass frame. With an unrotated centre of mass at (0, 1, 0), an anchor at (0, 3, 0) becomes
    // (0, 2, 0). A joint to the world uses its connected frame as it is.
    const btTransform frameA = own->massFrame_.inverse() * joint.ownFrame_;
    const btTransform frameB =
        connected ? connected->massFrame_.inverse() * joint.connectedFrame_ : joint.connectedFrame_;
    joint.constraint_ = BlockPool<JointConstraint>::Make(
        *own->body_, connected ? *connected->body_ : btTypedConstraint::getFixedBody(), frameA, frameB);
    DescribeJoint(joint);
    world_->addConstraint(joint.constraint_.get(), !joint.enableCollision);
    joint.builtBodyA_ = own;
    joint.builtBodyB_ = connected;
    joint.dirty_ = false;
    own->WakeUp();
}

void PhysicsWorld::ReleaseJoint(Joint& joint) {
    // The constraint leaves the world before it is freed. The joint stays listed and dirty, but
    // raising the world's own flag is up to the caller, as ReleaseJointsOf does.
    if (joint.constraint_) {
        world_->removeConstraint(joint.constraint_.get());
        joint.constraint_.reset();
    }
    joint.builtBodyA_ = nullptr;
    joint.builtBodyB_ = nullptr;
    joint.dirty_ = true;
}

void PhysicsWorld::ReleaseJointsOf(const Rigidbody& body) {
    for (Joint* joint : joints_) {
        if (joint->builtBodyA_ == &body || joint->builtBodyB_ == &body) {
            ReleaseJoint(*joint);
            dirty_ = true;
        }
    }
}

void PhysicsWorld::DescribeJoint(Joint& joint) {
    JointSettings settings;
    joint.Describe(settings);
    joint.constraint_->SetSettings(settings);
}

void PhysicsWorld::ProjectJoints() {
    for (Joint* joint : joints_) {
        const float limit = joint->ProjectionDistance();
        // The constraint is tested before the body is used: builtBodyA_ is set whenever a
        // constraint exists and null otherwise.
        if (!joint->constraint_ || limit < 0 || !joint->builtBodyA_->Simulated()) {
            continue;
        }
        btVector3 error = joint->constraint_->LockedLinearError();
        // Once over the limit, the whole error is removed, not just the excess: with a limit of
        // 0.1 and an error of 0.3 along x, the joint's own body moves back by 0.3. The connected
        // body and both velocities are left alone.
        if (error.length() > limit) {
            btRigidBody& body = *joint->builtBodyA_->body_;
            btTransform pose = body.getWorldTransform();
            pose.setOrigin(pose.getOrigin() - error);
            body.setWorldTransform(pose);
        }
    }
}

// ---- stepping ----

void PhysicsWorld::Teleport(Rigidbody& body) {
    if (!body.inWorld_) {
        return;
    }
    const btTransform pose = body.RigidPose() * body.massFrame_;
    body.body_->setWorldTransform(pose);
    body.body_->setInterpolationWorldTransform(pose);
    // Refreshed at once so that the broadphase finds the body at its new place before the next
    // step.
    world_->updateSingleAabb(body.body_.get());
    body.syncedVersion_ = body.transform()->worldVersion();
    body.syncedLocalPosition_ = body.transform()->localPosition();
    body.syncedLocalRotation_ = body.transform()->localRotation();
    body.WakeUp();
}

void PhysicsWorld::SyncBody(Rigidbody& body, float step) {
    if (!body.inWorld_) {
        return;
    }
    if (body.settingsStep_ != step) {
        body.ApplyMotionSettings(step);
    }
    Transform* t = body.transform();
    const bool moved = t->worldVersion() != body.syncedVersion_;
    // A requested pose wins over a moved transform, and whichever half is missing comes from the
    // body's current pose. For a kinematic body the interpolation pose stays behind, so Bullet
    // sees motion and gives it a velocity; a dynamic body just jumps.
    if (body.pendingPosition_ || body.pendingRotation_) {
        const btTransform target = ToBt(body.pendingPosition_.value_or(body.position()),
                                        body.pendingRotation_.value_or(body.rotation())) *
                                   body.massFrame_;
        body.body_->setWorldTransform(target);
        if (!body.isKinematic_) {
            body.body_->setInterpolationWorldTransform(target);
            body.pendingPosition_.reset();
            body.pendingRotation_.reset();
        }
        body.WakeUp();
    } else if (moved) {
        // The world version changed but the local pose didn't, so a parent moved. A dynamic body
        // doesn't follow its parent: its simulated pose is written back over the transform. A
        // kinematic body does follow.
        const bool ancestorMoved = t->localPosition() == body.syncedLocalPosition_ &&
                                   t->localRotation() == body.syncedLocalRotation_;
        if (ancestorMoved && !body.isKinematic_) {
            PoseWriter::Write(body);
        } else {
            const btTransform target = body.RigidPose() * body.massFrame_;
            if (!IsFinite(target)) {
                Log::Error("Rigidbody on '" + body.gameObject()->name +
                           "': its transform is not finite; not moved");
                PoseWriter::Write(body);
            } else if (body.isKinematic_) {
                // The interpolation pose is left alone here too, so the body sweeps to the target
                // with a velocity and can push what it meets instead of teleporting.
                body.body_->setWorldTransform(target);
                body.syncedVersion_ = t->worldVersion();
            } else {
                Teleport(body);
            }
        }
    }
    body.stepStartVelocity_ = ToGlm(body.body_->getLinearVelocity());
    body.stepStartAngularVelocity_ = ToGlm(body.body_->getAngularVelocity());
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    const Transform* t = collider.transform();
    const int layer = collider.gameObject()->layer();
    if (layer != collider.layer_) {
        collider.layer_ = layer;
        // A standalone object can be added again right away with its new filter. A part shares its
        // body's filter, so there the body is marked and Restructure recomputes the combined
        // layers.
        if (collider.objectInWorld_) {
            RemoveObject(collider);
            AddObject(collider);
        } else if (collider.attached_ && collider.body_) {
            collider.body_->readdPending_ = true;
            dirty_ = true;
        }
    }
    // A new parent can mean a different owning body, which Restructure looks up afresh.
    if (t->parent() != collider.syncedParent_) {
        collider.syncedParent_ = t->parent();
        dirty_ = true;
    }
    if (t->worldVersion() == collider.syncedVersion_) {
        return;
    }
    collider.syncedVersion_ = t->worldVersion();
    if (t->lossyScale() != collider.builtScale_) {
        collider.shapeDirty_ = true;
        dirty_ = true;
    } else if (collider.objectInWorld_) {
        PlaceObject(collider);
    } else if (collider.attached_ && collider.body_ && collider.body_->inWorld_) {
        // A part carried along by its body keeps its pose relative to it, and the tolerance
        // absorbs rounding. Only a real shift within the body is worth a new compound, which also
        // costs its joints a rebuild.
        btTransform pose = collider.body_->RigidPose().inverse() * ColliderPose(collider);
        if (!SamePose(pose, collider.partPose_)) {
            collider.body_->compoundDirty_ = true;
            dirty_ = true;
        }
    }
}

void PhysicsWorld::Restructure() {
    dirty_ = false;
    if (allFiltersDirty_) {
        allFiltersDirty_ = false;
        for (Rigidbody* body : bodies_) {
            body->readdPending_ = true;
        }
        for (Collider* collider : colliders_) {
            if (collider->objectInWorld_) {
                RemoveObject(*collider);
                AddObject(*collider);
            }
        }
    }
    for (Collider* collider : colliders_) {
        Rigidbody* body = FindBody(*collider);
        // Shapes are built differently for movable and static colliders, so gaining or losing a
        // body calls for a new shape even at the same scale.
        if (collider->shapeDirty_ || collider->builtMovable_ != (body != nullptr)) {
            BuildShape(*collider, body != nullptr);
        }
        AttachCollider(*collider, body);
    }
    for (Rigidbody* body : bodies_) {
        if (body->compoundDirty_) {
            // A rebuild includes the removal, the layer update and the re-add. The lighter branch
            // below keeps the compound, the mass frame and thus the constraints.
            RebuildCompound(*body);
        } else if (body->readdPending_ || !body->inWorld_) {
            RemoveBody(*body);
            UpdateBodyLayers(*body);
            AddBody(*body);
        }
    }
    for (Joint* joint : joints_) {
        if (joint->dirty_) {
            BuildJoint(*joint);
        }
    }
    // Every compound that held a replaced shape was marked by BuildShape and has been rebuilt
    // above, so the old shapes can go now.
    retired_.clear();
    // Rebuilding may have released joints that are now built again; nothing else is pending.
    dirty_ = false;
}

void PhysicsWorld::Prepare(float step) {
    // Bodies come first because SyncBody may write a simulated pose back to a transform, and the
    // colliders have to be compared with that result.
    for (Rigidbody* body : bodies_) {
        SyncBody(*body, step);
    }
    for (Collider* collider : colliders_) {
        SyncCollider(*collider);
    }
    for (Joint* joint : joints_) {
        if (joint->FrameChanged()) {
            // The joint is made again, settings and all, when the world restructures below.
            joint->CaptureRestPose();
        } else if (joint->constraint_) {
            DescribeJoint(*joint);
        }
    }
    if (dirty_) {
        Restructure();
    }
}

void PhysicsWorld::SyncTransforms() {
    Prepare(Time::fixedDeltaTime());
    aabbsStale_ = true;
}

void PhysicsWorld::PrepareQueries() {
    // Moving a transform doesn't raise this flag by itself. A caller that moved something and
    // wants the query to see it calls SyncTransforms first.
    if (dirty_) {
        SyncTransforms();
    }
    if (aabbsStale_) {
        // A step leaves the bounds as they were before the bodies moved. They are refreshed by the
        // first query that needs them and not again until the next step or sync.
        world_->updateAabbs();
        aabbsStale_ = false;
    }
}

void PhysicsWorld::WriteBack() {
    poses_.WriteAll(bodies_);
    // Parts and triggers riding on bodies have moved with them.
    for (Collider* collider : colliders_) {
        if (collider->attached_ && collider->body_) {
            // Without this the next SyncCollider would take the body's own motion for a change
            // made in the scene.
            collider->syncedVersion_ = collider->transform()->worldVersion();
            if (collider->objectInWorld_) {
                PlaceObject(*collider);
            }
        }
    }
}

void PhysicsWorld::OnFixedStep(float step) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(step > 0) || !std::isfinite(step)) {
        return;
    }
    Prepare(step);
    // With zero substeps Bullet advances once by the given time, without saving up a remainder or
    // interpolating poses.
    world_->stepSimulation(step, 0, step);
    // Projection comes before the write-back so that the transforms receive the corrected poses.
    ProjectJoints();
    WriteBack();
    aabbsStale_ = true;
    // Events go out after the write-back, so their handlers find this step's poses in the
    // transforms.
    contacts_.Collect(*dispatcher_, *this);
    contacts_.Dispatch();
}

} // namespace engine
