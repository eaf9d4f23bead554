/*
 * Keeps the local position, rotation and scale of an object and derives its world pose through the
 * chain of parents. Local setters store their value and call MarkDirty, which flags the whole
 * subtree, and the world matrix is rebuilt only when it is next asked for. World setters first
 * convert into the parent's space. Changes of parent or sibling order also raise a counter shared
 * by all transforms.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// Brings an angle into the range from 0 up to, but not including, 360: -90 gives 270 and 725 gives
// 5. A tiny negative remainder can round to exactly 360 when 360 is added, and the last line turns
// that into 0.
float NormalizeDegrees(float degrees) {
    float result = std::fmod(degrees, 360.0f);
    if (result < 0) {
        result += 360.0f;
    }
    return result >= 360.0f ? 0.0f : result;
}

} // namespace

// The rightmost factor acts on a vector first, which gives the order Z, X, Y. ToEuler takes apart
// exactly this product, so the two have to change together.
glm::quat Transform::Euler(const glm::vec3& degrees) {
    glm::quat qx = glm::angleAxis(degrees.x * kDegToRad, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(degrees.y * kDegToRad, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(degrees.z * kDegToRad, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    // Inverse of Y * X * Z: read the angles back from the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm indexes columns first, so m[2][1] is the y part of the turned Z axis, which equals minus
    // the sine of the X angle. Rounding can push it slightly past 1, where asin would give NaN,
    // hence the clamp.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With X close to 90 or -90 degrees, Y and Z turn about the same axis and only their
        // combination can be read back. Z is set to 0 and Y takes the whole turn: X 90, Y 30, Z 10
        // comes back as X 90, Y 20, Z 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {NormalizeDegrees(x * kRadToDeg), NormalizeDegrees(y * kRadToDeg),
            NormalizeDegrees(z * kRadToDeg)};
}

// Goes through the whole subtree without stopping at transforms that are already dirty. Stopping
// there would save time, but worldVersion_ would miss changes made while nobody read the matrix.
void Transform::MarkDirty() {
    worldDirty_ = true;
    hasChanged = true;
    ++worldVersion_;
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    localRotation_ = rotation;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    localPosition_ = position;
    localRotation_ = rotation;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

// Scale acts first, then rotation, then translation, then the parent's matrix, whose own call
// refreshes stale ancestors on the way up. The returned reference points at the cache, so its
// contents change when a later call rebuilds it.
const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return localToWorld_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

// Multiplies the local rotations up to the root rather than reading them from the world matrix,
// where scale is mixed into the axes.
glm::quat Transform::rotation() const {
    glm::quat result = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        result = t->localRotation_ * result;
    }
    return result;
}

// A product per axis that leaves rotations out, so under a turned parent with uneven scale it only
// approximates the scale seen in the world.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 result = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        result *= t->localScale_;
    }
    return result;
}

void Transform::SetPosition(const glm::vec3& position) {
    // The parent's inverse matrix takes out its scale as well: under an unrotated parent at x 10
    // with scale 2, world x 14 is stored as local x 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

// Writes both fields and marks once; calling SetPosition and SetRotation instead would raise
// worldVersion_ twice for the whole subtree.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(position);
        localRotation_ = glm::inverse(parent_->rotation()) * rotation;
    } else {
        localPosition_ = position;
        localRotation_ = rotation;
    }
    MarkDirty();
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::SetForward(const glm::vec3& direction) {
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    LookAt(position() + direction);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

// Uses the rotation alone, so the length of the direction is kept whatever the scale.
// TransformVector goes through the matrix and scales too.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    // A w of 0 drops the translation, which the w of 1 in TransformPoint brings in.
    return glm::vec3(localToWorldMatrix() * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(vector, 0.0f));
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    // An offset in own axes is turned but not scaled, so moving by 1 covers one world unit even on
    // an object with scale 2.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    glm::quat delta = Euler(eulerDegrees);
    // The side of the product picks the axes: delta on the right turns about the object's own
    // axes, on the left about those of the world.
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat delta = glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
    // The position swings round the point and the rotation gets the same turn, so the object keeps
    // the same side towards the point. A turn of 90 degrees about +Y round the origin takes (0, 0,
    // 1) to (1, 0, 0). The axis may have any length but zero, as it is normalised above.
    SetPositionAndRotation(point + delta * (position() - point), delta * rotation());
}

void Transform::LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp) {
    glm::vec3 direction = worldPosition - position();
    // A target at the object's own position gives no direction to normalise, so the rotation stays
    // as it was.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    direction = glm::normalize(direction);
    // When the direction runs along worldUp, their cross product shrinks towards zero and gives no
    // right axis. For a look straight up or down with the default up, +Z takes its place.
    glm::vec3 upHint =
        std::abs(glm::dot(direction, glm::normalize(worldUp))) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
    // Up crossed with forward gives right, as (0, 1, 0) with (0, 0, 1) gives (1, 0, 0). The right
    // axis and the direction are then unit vectors at right angles, so their product needs no
    // normalising.
    glm::vec3 rightAxis = glm::normalize(glm::cross(upHint, direction));
    glm::vec3 upAxis = glm::cross(direction, rightAxis);
    SetRotation(glm::quat_cast(glm::mat3(rightAxis, upAxis, direction)));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    // A root has no parent whose list could be searched, so its place is asked of the game object.
    if (!parent_) {
        return gameObject()->RootIndex();
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        gameObject()->SetRootIndex(index);
        ++hierarchyVersion_;
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts places after this transform was taken out: in A, B, C, moving A to 1 gives
    // B, A, C. The clamp makes a negative index mean first and one that is too large mean last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    ++hierarchyVersion_;
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->childCount() : 1 << 30);
}

// A transform counts as a child of itself, which SetParent relies on to refuse an object as its
// own parent. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

// Goes down one level per name and follows the first child that matches, without turning back: if
// the first of two children called A has no B, then A/B gives null even when the second has one.
// An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject()->name == name) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // The loop relies on SetParent taking the child out of children_. Starting at the back means
    // that no other entries have to move up.
    while (!children_.empty()) {
        children_.back()->SetParent(nullptr, true);
    }
}

// Only unlinks and counts the hierarchy change. It neither preserves the world pose nor marks it
// dirty, so a caller that needs either has to do it.
void Transform::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent_ = nullptr;
        ++hierarchyVersion_;
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    // Hanging an object below itself would close a ring of parents, and the loops that walk up to
    // the root would never end.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent '" + gameObject()->name + "' under its own descendant '" +
                   newParent->gameObject()->name + "'");
        return;
    }
    // Read before ChangeParent, because these values come from the old chain of parents.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    gameObject()->ChangeParent(newParent ? newParent->gameObject() : nullptr);
    ++hierarchyVersion_;
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ = glm::inverse(parent_->rotation()) * worldRotation;
            glm::vec3 parentScale = parent_->lossyScale();
            for (int axis = 0; axis < 3; ++axis) {
                // Where the parent's scale is almost zero, the axis keeps its local scale instead
                // of being divided by it. Otherwise a world scale of 6 under a parent scale of 2
                // gives a local 3.
                if (std::abs(parentScale[axis]) > 1e-8f) {
                    localScale_[axis] = worldScale[axis] / parentScale[axis];
                }
            }
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values stay as they are, since under another parent they stand
    // for another world pose.
    MarkDirty();
}

} // namespace engine
