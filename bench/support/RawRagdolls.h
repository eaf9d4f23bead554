#pragma once

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// The fighters of a shipped template as a program written on Bullet alone would make them: its bones
// (the bodies), masses, collision shapes and joint drives read from the template's JSON and built with
// Bullet's own bodies, shapes and six-axis constraints on a floor like the arena's platform. No
// code of the game's physics layer is used: no compound wrappers, triggers, pair filter, joint rows,
// contact events or write-back. It is the yardstick the layer's own step is measured against.
//
// It reads what the shipped templates use: box, sphere and capsule colliders (triggers left out, as a
// bare ragdoll has none), bodies with mass and angular drag that never sleep, and configurable joints
// whose linear axes are locked or free, whose angular axes are free, and whose slerp drive pulls toward
// the rest pose, each as Bullet's six-axis constraint with a soft stop on every angular axis.
class RawRagdolls {
public:
    // One body of the template, in the template's space.
    struct Bone {
        std::string path; // from the template's top object: "Root/Body"
        btTransform pose; // world pose with the template at the origin
        float mass = 1;
        float angularDrag = 0.05f;
        std::shared_ptr<btCollisionShape> shape; // shared by every fighter made from the template
        btVector3 inertia{1, 1, 1};
        bool jointed = false;
        int connected = -1;        // the bone the joint holds it to; -1 for the world
        btVector3 anchor{0, 0, 0}; // in the bone's own space
        bool linearLocked[3] = {true, true, true};
        float spring = 0; // N·m per radian
        float damper = 0; // N·m per rad/s
    };

    // One fighter in the world.
    struct Fighter {
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        // Each bone's joint, in the bones' order; null for a bone without one.
        std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;
        // How each bone's joint swings in a stride: 1 or -1 against each other, 0 for not at all.
        std::vector<float> stride;
        int rootBone = 0;      // the bone jointed to the world, which the walk steers
        btTransform rootFrame; // its joint's frame in its own space
        float walkClock = 0;
    };

    // The template's bones; empty (and a message in error) when it cannot be read.
    static std::vector<Bone> ReadTemplate(const std::string& path, std::string& error) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        if (!file) {
            error = "cannot read " + path;
            return {};
        }
        const nlohmann::json tree = nlohmann::json::parse(text.str(), nullptr, false);
        if (tree.is_discarded()) {
            error = path + " is not JSON";
            return {};
        }
        std::vector<Bone> bones;
        std::vector<Pending> colliders;
        std::vector<PendingJoint> joints;
        for (const nlohmann::json& child : tree.value("children", nlohmann::json::array())) {
            ReadObject(child, "", btTransform::getIdentity(), btVector3(1, 1, 1), -1, bones, colliders,
                       joints);
        }
        for (Pending& part : colliders) {
            if (part.bone < 0) {
                continue;
            }
            Bone& bone = bones[static_cast<size_t>(part.bone)];
            // The templates give every bone one collider at its centre; anything else is not read.
            if (bone.shape || !IsIdentity(bone.pose.inverse() * part.pose)) {
                error = bone.path + " has more than one collider, or one off its centre";
                return {};
            }
            bone.shape = std::move(part.shape);
        }
        for (const PendingJoint& joint : joints) {
            Bone& bone = bones[static_cast<size_t>(joint.bone)];
            bone.jointed = true;
            bone.anchor = joint.anchor;
            bone.spring = joint.spring;
            bone.damper = joint.damper;
            for (int i = 0; i < 3; ++i) {
                bone.linearLocked[i] = joint.linearLocked[i];
            }
            if (!joint.connected.empty()) {
                for (size_t i = 0; i < bones.size(); ++i) {
                    if (bones[i].path == joint.connected) {
                        bone.connected = static_cast<int>(i);
                    }
                }
                if (bone.connected < 0) {
                    error = "joint of " + bone.path + " names a missing body " + joint.connected;
                    return {};
                }
            }
        }
        for (Bone& bone : bones) {
            if (!bone.shape) {
                error = bone.path + " has no collider";
                return {};
            }
            bone.shape->calculateLocalInertia(bone.mass, bone.inertia);
        }
        return bones;
    }

    // The fighters stand on a square platform of that side, its top at the origin.
    explicit RawRagdolls(float platformSide)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          floorShape_(btVector3(platformSide / 2, 1, platformSide / 2)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        floor_ = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape_, btVector3(0, 0, 0)));
        floor_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
        floor_->setFriction(kFriction);
        world_.addRigidBody(floor_.get());
    }
    RawRagdolls(const RawRagdolls&) = delete;
    RawRagdolls& operator=(const RawRagdolls&) = delete;
    ~RawRagdolls() {
        for (auto& fighter : fighters_) {
            for (auto& joint : fighter->joints) {
                if (joint) {
                    world_.removeConstraint(joint.get());
                }
            }
            for (auto& body : fighter->bodies) {
                world_.removeRigidBody(body.get());
            }
        }
        world_.removeRigidBody(floor_.get());
    }

    // A fighter of the template standing with its top object at that point.
    void Add(const std::vector<Bone>& bones, const glm::vec3& at, float step) {
        auto made = std::make_unique<Fighter>();
        Fighter& fighter = *made;
        const btTransform place(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
        for (const Bone& bone : bones) {
            btRigidBody::btRigidBodyConstructionInfo info(bone.mass, nullptr, bone.shape.get(), bone.inertia);
            info.m_startWorldTransform = place * bone.pose;
            info.m_friction = kFriction;
            info.m_angularDamping = DampingFor(bone.angularDrag, step);
            auto body = std::make_unique<btRigidBody>(info);
            body->forceActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(body.get());
            fighter.bodies.push_back(std::move(body));
        }
        for (size_t i = 0; i < bones.size(); ++i) {
            const Bone& bone = bones[i];
            fighter.stride.push_back(Swing(bone.path));
            if (!bone.jointed) {
                fighter.joints.emplace_back();
                continue;
            }
            btRigidBody& own = *fighter.bodies[i];
            const btTransform frameA(btQuaternion::getIdentity(), bone.anchor);
            const btTransform worldFrame = own.getWorldTransform() * frameA;
            btRigidBody& other = bone.connected >= 0 ? *fighter.bodies[static_cast<size_t>(bone.connected)]
                                                     : btTypedConstraint::getFixedBody();
            // The joint to the world turns the fighter about the vertical, so that axis comes first in
            // the angles' order: only the middle one is bound to a quarter turn.
            auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(
                own, other, frameA, other.getWorldTransform().inverse() * worldFrame,
                bone.connected >= 0 ? RO_XYZ : RO_YXZ);
            if (bone.connected < 0) {
                fighter.rootBone = static_cast<int>(i);
                fighter.rootFrame = frameA;
            }
            // A locked axis holds at zero; a free one has its lower bound above its upper.
            btVector3 linearLow(0, 0, 0);
            btVector3 linearHigh(0, 0, 0);
            for (int axis = 0; axis < 3; ++axis) {
                if (!bone.linearLocked[axis]) {
                    linearLow[axis] = 1;
                    linearHigh[axis] = -1;
                }
            }
            joint->setLinearLowerLimit(linearLow);
            joint->setLinearUpperLimit(linearHigh);
            // The slerp drive: every angular axis held at its rest angle by a soft stop, the spring-damper
            // as a soft constraint: error reduction ERP = h k / (c + h k), and the softness
            // 1 / (h (c + h k)) given as Bullet's stops take their mixing, times the row's effective
            // inertia (here the two bodies' principal inertias about the axis, as they stand at rest).
            const btScalar resistance = bone.damper + step * bone.spring;
            const btVector3 inverseOwn = Inverse(bone.inertia);
            const btVector3 inverseOther = bone.connected >= 0
                                               ? Inverse(bones[static_cast<size_t>(bone.connected)].inertia)
                                               : btVector3(0, 0, 0);
            for (int axis = 3; axis < 6; ++axis) {
                joint->setLimit(axis, 0, 0);
                const btScalar inverseInertia = inverseOwn[axis - 3] + inverseOther[axis - 3];
                if (resistance > 0 && inverseInertia > 0) {
                    joint->setParam(BT_CONSTRAINT_STOP_ERP, step * bone.spring / resistance, axis);
                    joint->setParam(BT_CONSTRAINT_STOP_CFM, 1 / (step * resistance * inverseInertia), axis);
                }
            }
            world_.addConstraint(joint.get(), true);
            fighter.joints.push_back(std::move(joint));
        }
        fighters_.push_back(std::move(made));
    }

    // Each fighter walks the way given for it (way(i), a flat unit vector) at that ground speed: its
    // root body is given the speed and turned toward the way, and its legs and arms swing to a stride.
    template <class Way> void Walk(const Way& wayOf, float speed, float step) {
        for (size_t i = 0; i < fighters_.size(); ++i) {
            Fighter& fighter = *fighters_[i];
            const glm::vec3 way = wayOf(i);
            btRigidBody& root = *fighter.bodies[static_cast<size_t>(fighter.rootBone)];
            const btVector3 velocity = root.getLinearVelocity();
            root.setLinearVelocity(btVector3(way.x * speed, velocity.y(), way.z * speed));
            // The root's drive holds it to a world frame turned toward the way (a turn of the frame
            // rather than of the spring's rest angle, which would wrap round once a circle).
            if (auto& drive = fighter.joints[static_cast<size_t>(fighter.rootBone)]) {
                const btQuaternion heading(btVector3(0, 1, 0), std::atan2(way.x, way.z));
                drive->setFrames(fighter.rootFrame,
                                 btTransform(heading, root.getWorldTransform().getOrigin()));
            }
            fighter.walkClock += step;
            const float swing = kStrideSwing * std::sin(2 * kPi * fighter.walkClock / kStridePeriod);
            for (size_t b = 0; b < fighter.joints.size(); ++b) {
                if (fighter.stride[b] != 0 && fighter.joints[b]) {
                    fighter.joints[b]->setLimit(3, fighter.stride[b] * swing, fighter.stride[b] * swing);
                }
            }
        }
    }

    void Step(float step) { world_.stepSimulation(step, 0, step); }

    int BodyCount() const {
        int count = 0;
        for (const auto& fighter : fighters_) {
            count += static_cast<int>(fighter->bodies.size());
        }
        return count;
    }
    // The lowest root body: a fighter fallen off the floor would make a run cheaper.
    float LowestRoot() const {
        float lowest = 1e9f;
        for (const auto& fighter : fighters_) {
            const btRigidBody& root = *fighter->bodies[static_cast<size_t>(fighter->rootBone)];
            lowest = std::min(lowest, static_cast<float>(root.getWorldTransform().getOrigin().y()));
        }
        return lowest;
    }
    // Contact points in the world after the last step.
    int ContactPoints() {
        int points = 0;
        for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
            points += dispatcher_.getManifoldByIndexInternal(m)->getNumContacts();
        }
        return points;
    }
    int Pairs() { return world_.getPairCache()->getNumOverlappingPairs(); }

private:
    static constexpr float kFriction = 0.6f;
    static constexpr float kPi = 3.14159265f;
    // A stride: the legs swing this far either way (radians), once a period (seconds).
    static constexpr float kStrideSwing = 0.6f;
    static constexpr float kStridePeriod = 0.5f;

    // A collider waiting for its body: its shape and world pose.
    struct Pending {
        int bone;
        btTransform pose;
        std::shared_ptr<btCollisionShape> shape;
    };
    struct PendingJoint {
        int bone;
        std::string connected;
        btVector3 anchor;
        bool linearLocked[3];
        float spring;
        float damper;
    };

    // Which way a limb swings in a stride: legs against the arms on their side, the two sides apart.
    static float Swing(const std::string& path) {
        auto ends = [&path](const char* name) {
            const std::string tail(name);
            return path.size() >= tail.size() &&
                   path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (ends("UpperRightLeg") || ends("UpperLeftArm")) {
            return 1;
        }
        if (ends("UpperLeftLeg") || ends("UpperRightArm")) {
            return -1;
        }
        return 0;
    }

    static btScalar DampingFor(float drag, float step) {
        const float kept = 1 - drag * step;
        return drag <= 0 ? 0 : kept <= 0 ? 1 : 1 - std::pow(kept, 1 / step);
    }

    static btVector3 Inverse(const btVector3& inertia) {
        return {inertia.x() > 0 ? 1 / inertia.x() : 0, inertia.y() > 0 ? 1 / inertia.y() : 0,
                inertia.z() > 0 ? 1 / inertia.z() : 0};
    }

    static bool IsIdentity(const btTransform& t) {
        return t.getOrigin().length2() < 1e-10f && std::abs(std::abs(t.getRotation().w()) - 1) < 1e-6f;
    }

    static btVector3 Vec(const nlohmann::json& value, const btVector3& fallback) {
        if (!value.is_array() || value.size() != 3) {
            return fallback;
        }
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    }

    static void ReadObject(const nlohmann::json& object, const std::string& parentPath,
                           const btTransform& parent, const btVector3& parentScale, int parentBone,
                           std::vector<Bone>& bones, std::vector<Pending>& colliders,
                           std::vector<PendingJoint>& joints) {
        const std::string path =
            (parentPath.empty() ? "" : parentPath + "/") + object.value("name", std::string());
        btQuaternion rotation = btQuaternion::getIdentity();
        if (const auto found = object.find("rotation"); found != object.end() && found->size() == 4) {
            rotation = btQuaternion((*found)[0].get<float>(), (*found)[1].get<float>(),
                                    (*found)[2].get<float>(), (*found)[3].get<float>());
        }
        const btVector3 position =
            Vec(object.value("position", nlohmann::json()), btVector3(0, 0, 0)) * parentScale;
        const btVector3 scale =
            parentScale * Vec(object.value("scale", nlohmann::json()), btVector3(1, 1, 1));
        const btTransform pose = parent * btTransform(rotation, position);
        int bone = parentBone;
        const nlohmann::json components = object.value("components", nlohmann::json::array());
        for (const nlohmann::json& component : components) {
            if (component.value("type", "") == "Rigidbody") {
                Bone made;
                made.path = path;
                made.pose = pose;
                made.mass = component.value("mass", 1.0f);
                made.angularDrag = component.value("angularDrag", 0.05f);
                bone = static_cast<int>(bones.size());
                bones.push_back(made);
            }
        }
        for (const nlohmann::json& component : components) {
            const std::string type = component.value("type", "");
            if (component.value("isTrigger", false)) {
                continue;
            }
            const btVector3 centre =
                Vec(component.value("center", nlohmann::json()), btVector3(0, 0, 0)) * scale;
            const btTransform at = pose * btTransform(btQuaternion::getIdentity(), centre);
            if (type == "BoxCollider") {
                const btVector3 size =
                    Vec(component.value("size", nlohmann::json()), btVector3(1, 1, 1)) * scale;
                colliders.push_back({bone, at, std::make_shared<btBoxShape>(size * 0.5f)});
            } else if (type == "SphereCollider") {
                const btVector3 size = scale.absolute();
                const float radius = component.value("radius", 0.5f) * size[size.maxAxis()];
                colliders.push_back({bone, at, std::make_shared<btSphereShape>(radius)});
            } else if (type == "CapsuleCollider") {
                const float radius = component.value("radius", 0.5f) * scale.x();
                const float height = component.value("height", 2.0f) * scale.y();
                colliders.push_back(
                    {bone, at,
                     std::make_shared<btCapsuleShape>(radius, std::max(0.0f, height - 2 * radius))});
            } else if (type == "ConfigurableJoint" && bone >= 0 &&
                       bones[static_cast<size_t>(bone)].path == path) {
                PendingJoint joint{
                    bone, "", Vec(component.value("anchor", nlohmann::json()), btVector3(0, 0, 0)) * scale,
                    {},   0,  0};
                if (const auto connected = component.find("connectedBody"); connected != component.end()) {
                    joint.connected = connected->value("ref", std::string());
                }
                const char* motions[] = {"xMotion", "yMotion", "zMotion"};
                for (int i = 0; i < 3; ++i) {
                    joint.linearLocked[i] = component.value(motions[i], 2) == 0;
                }
                const nlohmann::json drive = component.value("slerpDrive", nlohmann::json::object());
                joint.spring = drive.value("positionSpring", 0.0f);
                joint.damper = drive.value("positionDamper", 0.0f);
                joints.push_back(joint);
            }
        }
        for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) {
            ReadObject(child, path, pose, scale, bone, bones, colliders, joints);
        }
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    // The platform: 2 m thick, its top at the origin.
    btBoxShape floorShape_;
    std::unique_ptr<btRigidBody> floor_;
    std::vector<std::unique_ptr<Fighter>> fighters_;
};

} // namespace bench
