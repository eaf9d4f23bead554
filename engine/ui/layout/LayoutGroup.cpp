/*
 * Gives the layout groups their shared parts: the active children, the alignment fractions and the
 * placing of a child.
 */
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

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
    activeChildren_.clear();
    if (const RectTransform* own = rect()) {
        for (RectTransform* child : own->childRects()) {
            // Only the child's own active flag is tested, so an inactive ancestor does not empty
            // the list.
            if (child->gameObject()->activeSelf()) {
                activeChildren_.push_back(child);
            }
        }
    }
    return activeChildren_;
}

RectTransform* LayoutGroup::rect() const {
    const uint64_t version = CanvasStructure::version();
    // The component lookup is repeated only when the canvas structure version has changed; a null
    // result is cached as well.
    if (version != rectVersion_) {
        rect_ = gameObject()->GetComponent<RectTransform>();
        rectVersion_ = version;
    }
    return rect_;
}

float LayoutGroup::AlignmentFraction(int axis) const {
    const int index = static_cast<int>(childAlignment);
    // The alignment value is read as a three-by-three grid: 5 gives 5 % 3 = 2, so 1 across, and 5
    // / 3 = 1, so 0.5 down.
    return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 offset, glm::vec2 size) {
    child.SetInsetAndSizeFromParentTopLeft(offset, size);
}

} // namespace engine
