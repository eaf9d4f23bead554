#include "engine/physics/JointConstraint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine {

namespace {

// Projected Gauss-Seidel reaches the soft row's answer only while its mixing term stays below one (it
// is then over-relaxation by less than two). Softer rows keep their single-row answer through the
// target velocity instead, so they stay stable without growing stiffer.
constexpr btScalar kMaxMixing = 0.5f;

// The angle, in radians, of a rotation about one axis given its half-angle sine component.
btScalar AxisAngle(btScalar sine, btScalar w) {
    return 2 * std::atan2(sine, w);
}

btVector3 RotationVector(btQuaternion q) {
    if (q.w() < 0) {
        q = -q;
    }
    btVector3 axis(q.x(), q.y(), q.z());
    btScalar sine = axis.length();
    if (sine < btScalar(1e-9)) {
        return axis * 2;
    }
    return axis * (2 * std::atan2(sine, q.w()) / sine);
}

// Whether two settings hold the same bytes. Every field is four bytes wide, so there is no padding to
// differ; a zero against a negative zero reads as a change, which only hands over the same values.
bool SameSettings(const JointSettings& a, const JointSettings& b) {
    static_assert(std::is_trivially_copyable_v<JointSettings>);
    static_assert(sizeof(JointDrive) == 3 * sizeof(float));
    static_assert(sizeof(JointSettings) == 6 * sizeof(ConfigurableJointMotion) + 5 * sizeof(float) +
                                               3 * sizeof(JointDrive) + sizeof(RotationDriveMode) +
                                               sizeof(glm::quat));
    return std::memcmp(&a, &b, sizeof(JointSettings)) == 0;
}

} // namespace

JointConstraint::JointConstraint(btRigidBody& bodyA, btRigidBody& bodyB, const btTransform& frameA,
                                 const btTransform& frameB)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, bodyA, bodyB), frameA_(frameA), frameB_(frameB) {
    PrepareDrives();
}

void JointConstraint::SetSettings(const JointSettings& settings) {
    if (SameSettings(settings, settings_)) {
        return;
    }
    settings_ = settings;
    PrepareDrives();
}

const JointDrive& JointConstraint::DriveOf(size_t axis) const {
    if (settings_.rotationDriveMode == RotationDriveMode::Slerp) {
        return settings_.slerpDrive;
    }
    return axis == 0 ? settings_.xDrive : settings_.yzDrive;
}

void JointConstraint::PrepareDrives() {
    // Y and Z share a drive, so X and Y tell whether any pulls.
    driven_ = DriveOf(0).IsActive() || DriveOf(1).IsActive();
    // The target is body A's frame relative to B's at rest, inverted: identity holds the rest pose.
    const glm::quat& raw = settings_.targetRotation;
    const btQuaternion target(raw.x, raw.y, raw.z, raw.w);
    const btScalar length = target.length();
    if (!std::isfinite(length) || length < btScalar(1e-6)) {
        driven_ = false;
        return;
    }
    goalOffset_ = (target / length).inverse();
}

btVector3 JointConstraint::LockedLinearError() const {
    btTransform worldB = m_rbB.getCenterOfMassTransform() * frameB_;
    btVector3 offset = (m_rbA.getCenterOfMassTransform() * frameA_).getOrigin() - worldB.getOrigin();
    btVector3 error(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        if (settings_.linearMotion[static_cast<size_t>(i)] == ConfigurableJointMotion::Locked) {
            btVector3 axis = worldB.getBasis().getColumn(i);
            error += axis * offset.dot(axis);
        }
    }
    return error;
}

void JointConstraint::AddRow(bool angular, RowKind kind, const btVector3& axis, btScalar error,
                             const JointDrive* drive) {
    rows_[static_cast<size_t>(rowCount_++)] = Row{angular, kind, axis, error, drive};
}

void JointConstraint::AddLimitRows(bool angular, const btVector3& axis, btScalar value, btScalar low,
                                   btScalar high) {
    if (value < low) {
        AddRow(angular, RowKind::PushPositive, axis, low - value);
    } else if (value > high) {
        AddRow(angular, RowKind::PushNegative, axis, high - value);
    }
}

void JointConstraint::getInfo1(btConstraintInfo1* info) {
    rowCount_ = 0;
    btTransform worldA = m_rbA.getCenterOfMassTransform() * frameA_;
    btTransform worldB = m_rbB.getCenterOfMassTransform() * frameB_;
    anchorA_ = worldA.getOrigin();
    anchorB_ = worldB.getOrigin();
    const btMatrix3x3& axesB = worldB.getBasis();

    btVector3 offset = anchorA_ - anchorB_;
    for (int i = 0; i < 3; ++i) {
        btVector3 axis = axesB.getColumn(i);
        btScalar along = offset.dot(axis);
        switch (settings_.linearMotion[static_cast<size_t>(i)]) {
        case ConfigurableJointMotion::Locked:
            AddRow(false, RowKind::Hard, axis, -along);
            break;
        case ConfigurableJointMotion::Limited:
            AddLimitRows(false, axis, along, -settings_.linearLimit, settings_.linearLimit);
            break;
        case ConfigurableJointMotion::Free:
            break;
        }
    }

    // Body A's frame relative to B's, split into a twist about X and a swing of Y and Z.
    btQuaternion rotationA = worldA.getRotation();
    btQuaternion rotationB = worldB.getRotation();
    btQuaternion relative = rotationB.inverse() * rotationA;
    if (relative.w() < 0) {
        relative = -relative;
    }
    btScalar twist = AxisAngle(relative.x(), relative.w());
    btQuaternion twistRotation(btVector3(1, 0, 0), twist);
    btQuaternion swing = relative * twistRotation.inverse();
    if (swing.w() < 0) {
        swing = -swing;
    }
    const std::array<btScalar, 3> angles{twist, AxisAngle(swing.y(), swing.w()),
                                         AxisAngle(swing.z(), swing.w())};
    const std::array<btScalar, 3> lows{settings_.lowTwistLimit, -settings_.swingYLimit,
                                       -settings_.swingZLimit};
    const std::array<btScalar, 3> highs{settings_.highTwistLimit, settings_.swingYLimit,
                                        settings_.swingZLimit};
    for (size_t i = 0; i < 3; ++i) {
        btVector3 axis = axesB.getColumn(static_cast<int>(i));
        switch (settings_.angularMotion[i]) {
        case ConfigurableJointMotion::Locked:
            AddRow(true, RowKind::Hard, axis, -angles[i]);
            break;
        case ConfigurableJointMotion::Limited:
            AddLimitRows(true, axis, angles[i], lows[i], highs[i]);
            break;
        case ConfigurableJointMotion::Free:
            break;
        }
    }
    PlanDriveRows(rotationA, rotationB, axesB);
    info->m_numConstraintRows = rowCount_;
    info->nub = 0;
}

void JointConstraint::PlanDriveRows(const btQuaternion& rotationA, const btQuaternion& rotationB,
                                    const btMatrix3x3& axesB) {
    if (!driven_) {
        return;
    }
    btQuaternion goal = rotationB * goalOffset_;
    btVector3 error = RotationVector(goal * rotationA.inverse());
    for (size_t i = 0; i < 3; ++i) {
        const JointDrive& drive = DriveOf(i);
        if (drive.IsActive() && settings_.angularMotion[i] != ConfigurableJointMotion::Locked) {
            btVector3 axis = axesB.getColumn(static_cast<int>(i));
            AddRow(true, RowKind::Drive, axis, error.dot(axis), &drive);
        }
    }
}

void JointConstraint::getInfo2(btConstraintInfo2* info) {
    const btVector3 centreA = m_rbA.getCenterOfMassPosition();
    const btVector3 centreB = m_rbB.getCenterOfMassPosition();
    const btScalar hardRate = info->fps * info->erp;
    for (int row = 0; row < rowCount_; ++row) {
        const Row& plan = rows_[static_cast<size_t>(row)];
        const int at = row * info->rowskip;
        btVector3 j1Angular = plan.angular ? plan.axis : (anchorA_ - centreA).cross(plan.axis);
        btVector3 j2Angular = plan.angular ? -plan.axis : -(anchorB_ - centreB).cross(plan.axis);
        for (int k = 0; k < 3; ++k) {
            info->m_J1angularAxis[at + k] = j1Angular[k];
            info->m_J2angularAxis[at + k] = j2Angular[k];
            if (!plan.angular) {
                info->m_J1linearAxis[at + k] = plan.axis[k];
                info->m_J2linearAxis[at + k] = -plan.axis[k];
            }
        }
        switch (plan.kind) {
        case RowKind::Hard:
            info->m_constraintError[at] = hardRate * plan.error;
            break;
        case RowKind::PushPositive:
            info->m_constraintError[at] = hardRate * plan.error;
            info->m_lowerLimit[at] = 0;
            break;
        case RowKind::PushNegative:
            info->m_constraintError[at] = hardRate * plan.error;
            info->m_upperLimit[at] = 0;
            break;
        case RowKind::Drive:
            WriteDriveRow(info, at, plan);
            break;
        }
    }
}

void JointConstraint::WriteDriveRow(btConstraintInfo2* info, int at, const Row& plan) const {
    const btScalar h = 1 / info->fps;
    const btScalar k = std::max<btScalar>(plan.drive->positionSpring, 0);
    const btScalar c = std::max<btScalar>(plan.drive->positionDamper, 0);
    const btScalar resistance = c + h * k;
    // The row's effective inverse inertia, computed as the solver does.
    const btScalar inverseInertia = plan.axis.dot(m_rbA.getInvInertiaTensorWorld() * plan.axis) +
                                    plan.axis.dot(m_rbB.getInvInertiaTensorWorld() * plan.axis);
    if (resistance <= 0 || inverseInertia <= 0) {
        return;
    }
    const btScalar bias = k / resistance * plan.error; // β / h × error
    const btScalar softness = 1 / (h * resistance);    // γ
    // The solver treats this row's mixing as γ divided by the inverse inertia (its fixed point is then
    // exactly the soft constraint); past kMaxMixing the target velocity carries the rest.
    const btScalar mixing = std::min(softness / inverseInertia, kMaxMixing);
    const btScalar spin = plan.axis.dot(m_rbA.getAngularVelocity() - m_rbB.getAngularVelocity());
    const btScalar scale = inverseInertia * (1 + mixing) / (inverseInertia + softness);
    info->m_constraintError[at] = spin + (bias - spin) * scale;
    info->cfm[at] = mixing;
    const btScalar cap = plan.drive->maximumForce * h;
    if (std::isfinite(cap)) {
        info->m_lowerLimit[at] = -cap;
        info->m_upperLimit[at] = cap;
    }
}

} // namespace engine
