/*
 * Places children one after another along axis_ and aligns or stretches them across it. SetLayout
 * and PreferredSize both measure through ChildSizes, so what a group asks for and what it hands
 * out start from the same numbers. Where the group controls an axis, that measure comes from
 * LayoutRebuilder::PreferredSize, which can recurse into nested groups.
 */
#include "engine/ui/layout/LinearLayoutGroup.h"

#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>

namespace engine {

void LinearLayoutGroup::Fields(FieldVisitor& visitor) {
    LayoutGroup::Fields(visitor);
    visitor("spacing", spacing);
    visitor("childControlWidth", childControlWidth);
    visitor("childControlHeight", childControlHeight);
    visitor("childForceExpandWidth", childForceExpandWidth);
    visitor("childForceExpandHeight", childForceExpandHeight);
}

void LinearLayoutGroup::SetLayout() {
    const std::vector<RectTransform*>& children = LayoutChildren();
    RectTransform* own = rect();
    if (children.empty() || !own) {
        return;
    }
    const int main = axis_;
    const int cross = 1 - axis_;
    const glm::vec2 size = own->rect().size();
    const glm::vec2 padStart(padding.left, padding.top);
    const glm::vec2 padEnd(padding.right, padding.bottom);
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    const std::vector<glm::vec2>& sizes = ChildSizes(children);
    // The early return for no children keeps the unsigned size() - 1 from wrapping around.
    float total = spacing * static_cast<float>(children.size() - 1);
    for (glm::vec2 s : sizes) {
        total += s[main];
    }
    const glm::vec2 available = size - padStart - padEnd;
    // Two children 40 and 60 wide, spacing 10, in a width of 200 with 5 padding on each side:
    // available is 190, total 110 and extra 80. With expand each slot grows by 40, so the slots
    // are 80 and 100 wide and start at 5 and 95, ending at 195.
    const float extra = available[main] - total;
    const float slotExtra = expand[main] && extra > 0 ? extra / static_cast<float>(children.size()) : 0;
    // Alignment moves the whole run only when the slots take no spare room. A negative extra,
    // where the children overflow, is split by the same fraction.
    float position = padStart[main] + (slotExtra == 0 ? extra * AlignmentFraction(main) : 0);
    for (size_t i = 0; i < children.size(); ++i) {
        const float slot = sizes[i][main] + slotExtra;
        glm::vec2 childSize, offset;
        // An uncontrolled child keeps its own size and is aligned inside its wider slot.
        childSize[main] = control[main] ? slot : sizes[i][main];
        offset[main] = position + (slot - childSize[main]) * AlignmentFraction(main);
        // Only the cross axis is capped at the available room; along the main axis children are
        // not shrunk and may overflow.
        childSize[cross] = !control[cross] ? sizes[i][cross]
                           : expand[cross] ? available[cross]
                                           : std::min(sizes[i][cross], available[cross]);
        offset[cross] = padStart[cross] + (available[cross] - childSize[cross]) * AlignmentFraction(cross);
        Place(*children[i], offset, childSize);
        position += slot + spacing;
    }
}

const std::vector<glm::vec2>&
LinearLayoutGroup::ChildSizes(const std::vector<RectTransform*>& children) const {
    const bool control[2] = {childControlWidth, childControlHeight};
    std::vector<glm::vec2>& sizes = childSizes_;
    sizes.clear();
    for (RectTransform* child : children) {
        glm::vec2 size = child->rect().size();
        for (int a = 0; a < 2; ++a) {
            if (control[a]) {
                size[a] = LayoutRebuilder::PreferredSize(*child, a);
            }
        }
        sizes.push_back(size);
    }
    return sizes;
}

glm::vec2 LinearLayoutGroup::PreferredSize() {
    const std::vector<RectTransform*>& children = LayoutChildren();
    // Padding alone is the answer for a group without children. A row of 40x20 and 60x30 with
    // spacing 10 and padding 5 on all sides asks for 120x40.
    glm::vec2 result(padding.left + padding.right, padding.top + padding.bottom);
    float cross = 0;
    for (glm::vec2 size : ChildSizes(children)) {
        result[axis_] += size[axis_];
        cross = std::max(cross, size[1 - axis_]);
    }
    if (!children.empty()) {
        result[axis_] += spacing * static_cast<float>(children.size() - 1);
    }
    result[1 - axis_] += cross;
    return result;
}

} // namespace engine

// The two directions have no code of their own, so they register here, where their shared code is.
ENGINE_REGISTER_COMPONENT(engine::HorizontalLayoutGroup)
ENGINE_REGISTER_COMPONENT(engine::VerticalLayoutGroup)
