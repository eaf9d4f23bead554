/*
 * Turns anchors, pivot, size and anchored position into a local rectangle and a position on the
 * Transform. Positions are pushed: setters write them at once, and shape changes carry on down
 * through the child rectangles. Rectangles are pulled: rect() works one out when read, after
 * bringing its parent's up to date. Epochs, stamps and versions tell each cache when it is stale,
 * so code that changes a shape field must go through Reshape or mark the rectangle itself, as
 * Fields does.
 */
#include "engine/ui/core/RectTransform.h"

#include "engine/core/Ray.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

void RectTransform::Fields(FieldVisitor& visitor) {
    visitor("anchorMin", anchorMin_);
    visitor("anchorMax", anchorMax_);
    visitor("pivot", pivot_);
    visitor("anchoredPosition", anchoredPosition_);
    visitor("sizeDelta", sizeDelta_);
    // The visitor may have written any of them.
    rectDirty_ = true;
    // Only the rectangle is marked stale here; the Transform keeps its position until something
    // applies the new values, as Awake does.
    ++rectEpoch_;
}

void RectTransform::Awake() {
    ApplySelf();
}

RectTransform::Shape RectTransform::shape() const {
    return {anchorMin_, anchorMax_, pivot_, sizeDelta_};
}

// Marks the rectangle stale only if the bits of a shape field changed. Apply runs either way,
// since the change may also have moved anchoredPosition_, which is not part of the shape.
template <class Change>
void RectTransform::Reshape(Change&& change) {
    const Shape before = shape();
    change();
    const Shape after = shape();
    if (std::memcmp(&before, &after, sizeof after) != 0) {
        rectDirty_ = true;
        ++rectEpoch_;
    }
    Apply();
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    Reshape([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    Reshape([&] { anchorMax_ = value; });
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Reshape([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(glm::vec2 value) {
    Reshape([&] { pivot_ = value; });
}

// Needs no Reshape: no rectangle depends on this value, and the children's positions are relative
// to this object.
void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    anchoredPosition_ = value;
    ApplySelf();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    Reshape([&] { sizeDelta_ = value; });
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (glm::vec2(1) - pivot_);
}

// Moves the lower-left corner and holds the upper-right one. On one axis with pivot 0.5, size 100
// and position 0, setting -30 is a change of 20: size 80, position 10, so the far offset stays 50.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    Reshape([&] {
        const glm::vec2 change = value - offsetMin();
        sizeDelta_ -= change;
        anchoredPosition_ += change * (glm::vec2(1) - pivot_);
    });
}

// The mirror case, holding the lower-left corner: from the same start, setting 70 gives size 120
// and position 10, and the near offset stays -50.
void RectTransform::SetOffsetMax(glm::vec2 value) {
    Reshape([&] {
        const glm::vec2 change = value - offsetMax();
        sizeDelta_ += change;
        anchoredPosition_ += change * pivot_;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Reshape([&] {
        const int i = static_cast<int>(axis);
        RectTransform* parent = parentRect();
        const float parentSize = parent ? parent->rect().size()[i] : 0.0f;
        // sizeDelta_ is what the size adds to the span between the anchors. In a parent 400 wide
        // with anchors 0.25 and 0.75, a size of 300 stores 300 - 200 = 100.
        sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Reshape([&] { SetEdgeInsetAndSize(edge, inset, size); });
}

void RectTransform::SetInsetAndSizeFromParentTopLeft(glm::vec2 inset, glm::vec2 size) {
    // Both axes change inside one Reshape, so the branch below is reapplied once.
    Reshape([&] {
        SetEdgeInsetAndSize(Edge::Left, inset.x, size.x);
        SetEdgeInsetAndSize(Edge::Top, inset.y, size.y);
    });
}

// Both anchors collapse onto the edge, so sizeDelta_ is the size itself. With size 50, inset 10
// and pivot 0.5, Left gives a position of 35 and Top gives -35, as y points up.
void RectTransform::SetEdgeInsetAndSize(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromFar = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromFar ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    anchoredPosition_[i] = fromFar ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
}

Rect RectTransform::rect() const {
    // Nothing any rectangle depends on has changed since this one was last read.
    const uint64_t epoch = rectEpoch_ + CanvasStructure::version();
    if (epoch == rectEpochSeen_) {
        return rect_;
    }
    const RectTransform* parent = parentRect();
    // Reading the parent first brings its own rectangle and stamp up to date, up to the root.
    const glm::vec2 parentSize = parent ? parent->rect().size() : glm::vec2(0);
    // Must follow parent->rect(), which may renew the stamp.
    const uint64_t parentStamp = parent ? parent->rectStamp_ : 0;
    // Stamps are unique, so a different parent shows as a different stamp too.
    if (rectDirty_ || parentStamp != rectParentStamp_) {
        glm::vec2 size = sizeDelta_;
        if (parent) {
            size += parentSize * (anchorMax_ - anchorMin_);
        }
        // The pivot is the local origin: size 200x100 with pivot 0.5 gives a corner at (-100,
        // -50).
        const Rect value{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
        // Compared bit for bit, so the kept rectangle is exactly the one worked out.
        if (rectStamp_ == 0 || std::memcmp(&value, &rect_, sizeof value) != 0) {
            rect_ = value;
            // Renewed only when the value differs, so a recomputation with the same result does
            // not make the children work theirs out again. Stamp 0 means never computed.
            rectStamp_ = ++rectStamps_;
        }
        rectParentStamp_ = parentStamp;
        rectDirty_ = false;
    }
    rectEpochSeen_ = epoch;
    return rect_;
}

// Corners run lower left, upper left, upper right, lower right. rect() has to come first, because
// it brings rectStamp_ up to date for the comparison.
std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const uint64_t worldVersion = transform()->worldVersion();
    if (cornersRectStamp_ != rectStamp_ || cornersWorldVersion_ != worldVersion) {
        const glm::mat4& m = transform()->localToWorldMatrix();
        auto world = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
        corners_ = {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height),
                    world(r.x + r.width, r.y)};
        cornersRectStamp_ = rectStamp_;
        cornersWorldVersion_ = worldVersion;
    }
    return corners_;
}

// The bounds of the four corners in x and y, so a rotated rectangle gets a larger one: a 100x100
// square turned by 45 degrees gives about 141x141.
Rect RectTransform::WorldRect() const {
    auto corners = GetWorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect::MinMax(lo, hi);
}

// localPoint is left untouched when the plane is not met.
bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint,
                                            const Camera* camera) const {
    glm::vec3 local;
    // Screen-space canvases see the screen along +z: a point of the screen is a line through them.
    const bool found = camera ? MeetPlane(camera->ScreenPointToRay(screenPoint), false, local)
                              : MeetPlane(Ray{glm::vec3(screenPoint, 0), glm::vec3(0, 0, 1)}, true, local);
    if (found) {
        localPoint = glm::vec2(local);
    }
    return found;
}

bool RectTransform::ScreenPointToWorldPoint(glm::vec2 screenPoint, glm::vec3& worldPoint,
                                            const Camera* camera) const {
    glm::vec2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local, camera)) {
        return false;
    }
    worldPoint = glm::vec3(transform()->localToWorldMatrix() * glm::vec4(local, 0, 1));
    return true;
}

// Tested in local space, so a rotated element is hit by its real shape and not by its WorldRect
// bounds.
bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint, const Camera* camera) const {
    glm::vec2 local;
    return ScreenPointToLocalPoint(screenPoint, local, camera) && rect().Contains(local);
}

// Solves for z = 0 in local space: an origin z of -10 and a direction z of 2 meet the plane at t =
// 5. A direction nearly parallel to the plane finds nothing. A negative t lies behind the origin,
// which counts for a screen line but not for a camera ray.
bool RectTransform::MeetPlane(const Ray& ray, bool wholeLine, glm::vec3& localPoint) const {
    const glm::mat4& toLocal = worldToLocal();
    const glm::vec3 origin = toLocal * glm::vec4(ray.origin, 1);
    const glm::vec3 direction = toLocal * glm::vec4(ray.direction, 0);
    if (std::abs(direction.z) < 1e-6f) {
        return false;
    }
    const float t = -origin.z / direction.z;
    if (t < 0 && !wholeLine) {
        return false;
    }
    localPoint = origin + direction * t;
    return true;
}

const glm::mat4& RectTransform::worldToLocal() const {
    const uint64_t worldVersion = transform()->worldVersion();
    if (worldToLocalVersion_ != worldVersion) {
        worldToLocal_ = transform()->worldToLocalMatrix();
        worldToLocalVersion_ = worldVersion;
    }
    return worldToLocal_;
}

// Looks at the direct parent only; one without a RectTransform yields null, and that answer is
// cached too.
RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    const uint64_t version = CanvasStructure::version();
    if (parent != parentTransform_ || version != parentVersion_) {
        parentRect_ = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
        parentTransform_ = parent;
        parentVersion_ = version;
    }
    return parentRect_;
}

// Children without a RectTransform are left out, so Apply does not reach what lies beneath them.
const std::vector<RectTransform*>& RectTransform::childRects() const {
    const uint64_t version = CanvasStructure::version();
    if (version != childRectsVersion_) {
        childRects_.clear();
        for (Transform* child : transform()->children()) {
            if (auto* childRect = child->gameObject()->GetComponent<RectTransform>()) {
                childRects_.push_back(childRect);
            }
        }
        childRectsVersion_ = version;
    }
    return childRects_;
}

// Child positions are measured from this rectangle, so a change of shape has to be carried down
// the branch.
void RectTransform::Apply() {
    ApplySelf();
    for (RectTransform* childRect : childRects()) {
        childRect->Apply();
    }
}

void RectTransform::ApplySelf() {
    glm::vec2 position = anchoredPosition_;
    if (RectTransform* parent = parentRect()) {
        Rect area = parent->rect();
        glm::vec2 low = area.min() + anchorMin_ * area.size();
        glm::vec2 high = area.min() + anchorMax_ * area.size();
        // The reference point lies between the anchors at the pivot's fraction. In a parent
        // spanning -200 to 200, anchors at 1 and a position of -20 give 180.
        position += low + (high - low) * pivot_;
    }
    Transform* t = transform();
    glm::vec3 local = t->localPosition();
    // Skips the Transform write when x and y already match; z is kept as it was.
    if (local.x != position.x || local.y != position.y) {
        t->SetLocalPosition({position, local.z});
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::RectTransform)
