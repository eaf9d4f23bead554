#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

// Children in equal cells, row by row (or column by column), in as many columns as fit or as the
// constraint fixes.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    void Fields(FieldVisitor& visitor) override;
    void SetLayout() override;
    glm::vec2 PreferredSize() override;

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

private:
    // Columns and rows for this many children.
    glm::ivec2 GridSize(size_t count) const;
};

} // namespace engine
