#include "engine/ui/core/RectTransform.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

#include <algorithm>

namespace engine {

void RectTransform::Fields(FieldVisitor& visitor) {
    visitor("anchorMin", anchorMin_);
    visitor("anchorMax", anchorMax_);
    visitor("pivot", pivot_);
    visitor("anchoredPosition", anchoredPosition_);
    visitor("sizeDelta", sizeDelta_);
}

void RectTransform::Awake() {
    ApplySelf();
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    anchorMin_ = value;
    Apply();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    anchorMax_ = value;
    Apply();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(glm::vec2 value) {
    pivot_ = value;
    Apply();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    anchoredPosition_ = value;
    ApplySelf();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    sizeDelta_ = value;
    Apply();
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (glm::vec2(1) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
    glm::vec2 change = value - offsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += change * (glm::vec2(1) - pivot_);
    Apply();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 change = value - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += change * pivot_;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* parent = parentRect();
    float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromFar = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromFar ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    anchoredPosition_[i] = fromFar ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Apply();
}

Rect RectTransform::rect() const {
    glm::vec2 size = sizeDelta_;
    if (RectTransform* parent = parentRect()) {
        size += parent->rect().size() * (anchorMax_ - anchorMin_);
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const glm::mat4& m = transform()->localToWorldMatrix();
    auto world = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
    return {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height),
            world(r.x + r.width, r.y)};
}

Rect RectTransform::WorldRect() const {
    auto corners = GetWorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    // The screen ray runs along +z; meet it with the rectangle's plane in local space.
    glm::mat4 toLocal = transform()->worldToLocalMatrix();
    glm::vec3 origin = toLocal * glm::vec4(screenPoint, 0, 1);
    glm::vec3 direction = toLocal * glm::vec4(0, 0, 1, 0);
    if (std::abs(direction.z) < 1e-6f) {
        return false;
    }
    float t = -origin.z / direction.z;
    localPoint = glm::vec2(origin + direction * t);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Apply() {
    ApplySelf();
    for (Transform* child : transform()->children()) {
        if (auto* childRect = child->gameObject()->GetComponent<RectTransform>()) {
            childRect->Apply();
        }
    }
}

void RectTransform::ApplySelf() {
    glm::vec2 position = anchoredPosition_;
    if (RectTransform* parent = parentRect()) {
        Rect area = parent->rect();
        glm::vec2 low = area.min() + anchorMin_ * area.size();
        glm::vec2 high = area.min() + anchorMax_ * area.size();
        position += low + (high - low) * pivot_;
    }
    Transform* t = transform();
    glm::vec3 local = t->localPosition();
    if (local.x != position.x || local.y != position.y) {
        t->SetLocalPosition({position, local.z});
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::RectTransform)
