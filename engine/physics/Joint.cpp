/*
 * Captures a joint's rest pose as one world orientation stored relative to each side, and keeps
 * the physics world told when the joint comes, goes or changes. OnEnable captures before it
 * registers, while a later SetConnectedBody captures again and marks the world dirty. The inputs
 * of each capture are kept beside the frames, so that FrameChanged can spot edits to the public
 * anchor and axis fields.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/JointConstraint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace engine {

namespace {

// The joint frame: X along the primary axis, Y toward the secondary axis, Z completing them.
glm::quat JointBasis(glm::vec3 primary, glm::vec3 secondary) {
    primary = glm::length(primary) > 1e-6f ? glm::normalize(primary) : glm::vec3(1, 0, 0);
    glm::vec3 third = glm::cross(primary, secondary);
    // A secondary axis parallel to the primary gives no direction, so Y stands in, or Z when the
    // primary is itself near Y: (0, 1, 0) crossed with (0, 0, 1) gives (1, 0, 0).
    if (glm::length(third) < 1e-6f) {
        third = glm::cross(primary, std::abs(primary.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
    }
    third = glm::normalize(third);
    return glm::quat_cast(glm::mat3(primary, glm::cross(third, primary), third));
}

btTransform Frame(const glm::vec3& origin, const glm::quat& rotation) {
    return ToBt(origin, glm::normalize(rotation));
}

} // namespace

Joint::~Joint() {
    if (registered_) {
        PhysicsWorld::Get().Unregister(*this);
    }
}

void Joint::Fields(FieldVisitor& v) {
    v("connectedBody", connectedBody_);
    v("anchor", anchor);
    v("connectedAnchor", connectedAnchor);
    v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    v("axis", axis);
    v("enableCollision", enableCollision);
}

void Joint::Awake() {
    if (!gameObject()->GetComponent<Rigidbody>()) {
        gameObject()->AddComponent<Rigidbody>();
    }
}

void Joint::OnEnable() {
    CaptureRestPose();
    PhysicsWorld::Get().Register(*this);
}

void Joint::OnDisable() {
    PhysicsWorld::Get().Unregister(*this);
}

// Before registration this only stores the body, as OnEnable will capture the pose.
void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    if (registered_) {
        CaptureRestPose();
    }
}

void Joint::CaptureRestPose() {
    const Transform* own = transform();
    const glm::quat ownRotation = glm::normalize(own->rotation());
    const glm::vec3 ownPosition = own->position();
    // World-space axes are brought into local space, so that ownRotation * basis below gives them
    // back.
    glm::quat basis = ConfiguredInWorldSpace() ? glm::inverse(ownRotation) * JointBasis(axis, SecondaryAxis())
                                               : JointBasis(axis, SecondaryAxis());
    const glm::vec3 anchorWorld = own->TransformPoint(anchor);
    // Only rotation and position are undone, so scale stays in the offset: an anchor at x = 1
    // under scale 2 gives 2.
    ownFrame_ = Frame(glm::inverse(ownRotation) * (anchorWorld - ownPosition), basis);

    // At rest the connected frame coincides with the own frame, so the rest pose reads as no error.
    const glm::quat frameWorld = ownRotation * basis;
    if (Rigidbody* body = connectedBody_.get()) {
        const Transform* other = body->transform();
        if (autoConfigureConnectedAnchor) {
            connectedAnchor = other->InverseTransformPoint(anchorWorld);
        }
        const glm::quat otherRotation = glm::normalize(other->rotation());
        const glm::vec3 connectedWorld = other->TransformPoint(connectedAnchor);
        connectedFrame_ = Frame(glm::inverse(otherRotation) * (connectedWorld - other->position()),
                                glm::inverse(otherRotation) * frameWorld);
    } else {
        if (autoConfigureConnectedAnchor) {
            connectedAnchor = anchorWorld;
        }
        connectedFrame_ = Frame(connectedAnchor, frameWorld);
    }
    // Copied after the connected anchor may have been derived above; otherwise that write would
    // read as a change.
    capturedAnchor_ = anchor;
    capturedConnectedAnchor_ = connectedAnchor;
    capturedAxis_ = axis;
    capturedSecondaryAxis_ = SecondaryAxis();
    dirty_ = true;
    if (registered_) {
        PhysicsWorld::Get().MarkDirty();
    }
}

// Compares exactly, so the smallest edit counts, but moving the bodies does not.
bool Joint::FrameChanged() const {
    return anchor != capturedAnchor_ || connectedAnchor != capturedConnectedAnchor_ ||
           axis != capturedAxis_ || SecondaryAxis() != capturedSecondaryAxis_;
}

} // namespace engine
