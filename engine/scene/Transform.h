#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object and its place in the hierarchy. Rotations follow the
// common component-engine convention: +Y up, +Z forward, +X right, Euler angles in degrees applied
// Z, then X, then Y.
class Transform final : public Component {
public:
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    // Both at once: one change of the world pose for this transform and those under it.
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void SetForward(const glm::vec3& direction);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its world pose; otherwise its local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // A child by name or by a path of names separated by '/', inactive children included.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Counts every change of this transform's world pose, its own or an ancestor's.
    uint64_t worldVersion() const { return worldVersion_; }
    // Counts every change of any transform's parent or place among its siblings, so caches of what
    // lies under an object know when to look again.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }
    bool hasChanged = false;

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

private:
    friend class GameObject;
    friend class ObjectTree;
    friend class Runtime;

    void MarkDirty();
    void DetachFromParent();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable bool worldDirty_ = true;
    uint64_t worldVersion_ = 0;
    static inline uint64_t hierarchyVersion_ = 0;
};

} // namespace engine
