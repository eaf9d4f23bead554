#pragma once

namespace engine {

// Freedom of one of a configurable joint's six axes.
enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

// Which angular drives pull the joint toward its target rotation.
enum class RotationDriveMode { XAndYZ = 0, Slerp = 1 };

// Whether the solver's leftover error is corrected by moving the body back onto the joint.
enum class JointProjectionMode { None = 0, PositionAndRotation = 1 };

} // namespace engine
