#include "engine/ui/layout/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/RectTransform.h"

namespace engine {

void LayoutGroup::Padding::Fields(FieldVisitor& visitor) {
    visitor("left", left);
    visitor("right", right);
    visitor("top", top);
    visitor("bottom", bottom);
}

void LayoutGroup::Fields(FieldVisitor& visitor) {
    visitor("padding", padding);
    visitor("childAlignment", childAlignment);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : transform()->children()) {
        if (child->gameObject()->activeSelf()) {
            if (auto* rect = child->gameObject()->GetComponent<RectTransform>()) {
                children.push_back(rect);
            }
        }
    }
    return children;
}

RectTransform* LayoutGroup::rect() const {
    return gameObject()->GetComponent<RectTransform>();
}

float LayoutGroup::AlignmentFraction(int axis) const {
    const int index = static_cast<int>(childAlignment);
    return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 offset, glm::vec2 size) {
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, offset.x, size.x);
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, offset.y, size.y);
}

} // namespace engine
