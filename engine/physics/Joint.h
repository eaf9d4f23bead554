#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/BlockPool.h"
#include "engine/physics/JointConstraint.h"
#include "engine/scene/Component.h"

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <memory>

namespace engine {

class Rigidbody;

// Binds its object's body to a connected body, or to the world when there is none. The rest pose (the
// two bodies' relative pose) is captured when the joint is made and whenever its connected body is
// set; limits and drives are measured from it. A joint whose connected body is destroyed holds nothing
// until it is given another.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);

    // The anchor in the object's local space, and in the connected body's (or the world's); with
    // autoConfigureConnectedAnchor the second is taken from the first at capture.
    glm::vec3 anchor{0.0f};
    glm::vec3 connectedAnchor{0.0f};
    bool autoConfigureConnectedAnchor = true;
    // The joint's primary axis in the object's local space.
    glm::vec3 axis{1, 0, 0};
    // Whether the two joined bodies collide with each other.
    bool enableCollision = false;

    // The solver's view of this joint while it is in the world; null while it holds nothing.
    JointConstraint* nativeConstraint() const { return constraint_.get(); }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // What the solver enforces, read before every step so run-time changes apply at once.
    virtual void Describe(JointSettings& settings) const = 0;
    virtual glm::vec3 SecondaryAxis() const { return {0, 1, 0}; }
    virtual bool ConfiguredInWorldSpace() const { return false; }
    // Drift of the anchors beyond which the body is put back onto the joint; negative for never.
    virtual float ProjectionDistance() const { return -1; }

private:
    friend class PhysicsWorld;

    void CaptureRestPose();
    // Whether an anchor or axis changed since the capture, which makes the joint again.
    bool FrameChanged() const;

    Ref<Rigidbody> connectedBody_;

    // Kept by the world. The joint frame in the own body's unscaled local space, and in the connected
    // body's (or the world's), as captured.
    btTransform ownFrame_ = btTransform::getIdentity();
    btTransform connectedFrame_ = btTransform::getIdentity();
    // The inputs of the last capture.
    glm::vec3 capturedAnchor_{0.0f};
    glm::vec3 capturedConnectedAnchor_{0.0f};
    glm::vec3 capturedAxis_{0.0f};
    glm::vec3 capturedSecondaryAxis_{0.0f};
    bool registered_ = false;
    bool dirty_ = true;
    BlockPool<JointConstraint>::Handle constraint_;
    Rigidbody* builtBodyA_ = nullptr;
    Rigidbody* builtBodyB_ = nullptr;
};

} // namespace engine
