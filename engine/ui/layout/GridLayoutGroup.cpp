/*
 * Works out a column and row count from the number of active children, then places equal cells
 * from an aligned starting corner. Layout and preferred size share GridSize, so both see the same
 * grid for the same width and children.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::Fields(FieldVisitor& visitor) {
    LayoutGroup::Fields(visitor);
    visitor("cellSize", cellSize);
    visitor("spacing", spacing);
    visitor("startAxis", startAxis);
    visitor("constraint", constraint);
    visitor("constraintCount", constraintCount);
}

glm::ivec2 GridLayoutGroup::GridSize(size_t count) const {
    const int n = static_cast<int>(count);
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // Division rounded up: 7 children with a count of 3 give (7 + 2) / 3 = 3 columns.
        columns = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
    } else if (RectTransform* own = rect()) {
        const float width = own->rect().width - padding.left - padding.right;
        // Adding one spacing to the width makes up for the last column having none after it: width
        // 320, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from
        // rounding down to 2.
        columns = std::max(
            1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
    // Columns never exceed the children, so alignment centres the cells in use, and stay at least
    // 1 for the division below.
    columns = std::max(1, std::min(columns, std::max(n, 1)));
    return {columns, (n + columns - 1) / columns};
}

void GridLayoutGroup::SetLayout() {
    const std::vector<RectTransform*>& children = LayoutChildren();
    RectTransform* own = rect();
    if (children.empty() || !own) {
        return;
    }
    const glm::ivec2 grid = GridSize(children.size());
    const glm::vec2 block = glm::vec2(grid) * cellSize + glm::max(glm::vec2(grid) - 1.0f, 0.0f) * spacing;
    const glm::vec2 available =
        own->rect().size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    const glm::vec2 start = glm::vec2(padding.left, padding.top) +
                            (available - block) * glm::vec2(AlignmentFraction(0), AlignmentFraction(1));
    for (size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        const int rows = grid.y;
        // With 3 columns and 2 rows, index 4 lands at column 1, row 1 when filling by rows, and at
        // column 2, row 0 when filling by columns.
        const glm::ivec2 cell = startAxis == Axis::Horizontal ? glm::ivec2(index % grid.x, index / grid.x)
                                                              : glm::ivec2(index / rows, index % rows);
        Place(*children[i], start + glm::vec2(cell) * (cellSize + spacing), cellSize);
    }
}

glm::vec2 GridLayoutGroup::PreferredSize() {
    // With no children the grid is one column by zero rows, so the result is one cell wide and
    // only the padding high.
    const glm::ivec2 grid = GridSize(LayoutChildren().size());
    return glm::vec2(grid) * cellSize + glm::max(glm::vec2(grid) - 1.0f, 0.0f) * spacing +
           glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::GridLayoutGroup)
