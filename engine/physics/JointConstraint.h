#pragma once

#include "engine/physics/JointSettings.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <array>

namespace engine {

// The solver rows of one joint: hard rows for locked and limited axes, and soft rows for the angular
// drives. A drive is the spring-damper written as a soft constraint (Erin Catto, "Soft Constraints",
// GDC 2011): for step h, spring k and damper c the row has bias factor β = h k / (c + h k) and
// softness γ = 1 / (h (c + h k)), so however stiff the spring the step stays stable, and its impulse
// is capped at the drive's maximum force × h.
class JointConstraint final : public btTypedConstraint {
public:
    // The frames are the joint's frame in each body's centre-of-mass space; bodyB may be the fixed body,
    // and then frameB is in world space.
    JointConstraint(btRigidBody& bodyA, btRigidBody& bodyB, const btTransform& frameA,
                    const btTransform& frameB);

    // Takes in the settings when they differ from the ones it has, and what follows from them.
    void SetSettings(const JointSettings& settings);
    const JointSettings& settings() const { return settings_; }
    const btTransform& frameA() const { return frameA_; }
    const btTransform& frameB() const { return frameB_; }

    // How far body A's anchor has drifted from body B's along the locked linear axes, in world space.
    btVector3 LockedLinearError() const;

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    enum class RowKind { Hard, PushPositive, PushNegative, Drive };
    struct Row {
        bool angular = false;
        RowKind kind = RowKind::Hard;
        btVector3 axis;     // world space
        btScalar error = 0; // how far body A should move relative to B along the axis
        const JointDrive* drive = nullptr;
    };

    // What the drive rows need of the settings, worked out when they change rather than every step.
    void PrepareDrives();
    // The drive that turns about one joint axis (X, Y, Z) in the settings' drive mode.
    const JointDrive& DriveOf(size_t axis) const;
    void AddLimitRows(bool angular, const btVector3& axis, btScalar value, btScalar low, btScalar high);
    void AddRow(bool angular, RowKind kind, const btVector3& axis, btScalar error,
                const JointDrive* drive = nullptr);
    void PlanDriveRows(const btQuaternion& rotationA, const btQuaternion& rotationB,
                       const btMatrix3x3& axesB);
    void WriteDriveRow(btConstraintInfo2* info, int at, const Row& plan) const;

    btTransform frameA_;
    btTransform frameB_;
    JointSettings settings_;
    // Whether any drive pulls, and the inverse of the normalised target rotation it pulls toward.
    bool driven_ = false;
    btQuaternion goalOffset_ = btQuaternion::getIdentity();
    // The plan made in getInfo1 from the current poses and written out in getInfo2.
    std::array<Row, 9> rows_;
    int rowCount_ = 0;
    btVector3 anchorA_; // world
    btVector3 anchorB_; // world
};

} // namespace engine
