#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

// Children in one row (horizontal) or one column (vertical), spacing apart. Controlled sizes take the
// children's preferred sizes; force-expand shares the spare room out among them.
class LinearLayoutGroup : public LayoutGroup {
public:
    void Fields(FieldVisitor& visitor) override;
    void SetLayout() override;
    glm::vec2 PreferredSize() override;

    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
    // What each child takes along both axes: its preferred size where the group controls it; valid
    // until the next call.
    const std::vector<glm::vec2>& ChildSizes(const std::vector<RectTransform*>& children) const;

    // 0 lays out along x, 1 along y.
    int axis_;
    // The sizes of the last ChildSizes, kept so a layout pass allocates nothing once warm.
    mutable std::vector<glm::vec2> childSizes_;
};

} // namespace engine
