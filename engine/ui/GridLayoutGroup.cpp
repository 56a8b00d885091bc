/*
 * Arranges children in equally sized cells, ignoring the sizes the children ask for. The input
 * passes report the space needed from the child count and the constraint, and the vertical layout
 * pass then places every child on both axes. Widths must be settled before the vertical input
 * pass, because without a constraint the row count depends on how many cells fit across. Setters
 * only store a value and mark the UI dirty.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <climits>
#include <cmath>

namespace engine {
namespace {

// Rounds up, so a partly filled row counts as a whole one: 7 children at 3 per row give (7 + 3 -
// 1) / 3 = 3.
int CeilDiv(int count, int per) {
    return per > 0 ? (count + per - 1) / per : count;
}

// How many cells of `cell` with `spacing` fit in `space` (at least one).
int CellsThatFit(float space, float cell, float spacing) {
    if (cell + spacing <= 0.0f) {
        return INT_MAX;
    }
    // The last cell needs no gap after it, so one spacing is added to the space: 320 with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell that
    // fits exactly, and the minimum of 1 covers a space that is too small or negative.
    return Mathf::Max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}

} // namespace

GridLayoutGroup::GridLayoutGroup() = default;
GridLayoutGroup::~GridLayoutGroup() = default;

void GridLayoutGroup::SetCellSize(const Vector2& size) {
    cellSize_ = size;
    UISystem::MarkDirty();
}
void GridLayoutGroup::SetSpacing(const Vector2& spacing) {
    spacing_ = spacing;
    UISystem::MarkDirty();
}
void GridLayoutGroup::SetStartCorner(Corner corner) {
    startCorner_ = corner;
    UISystem::MarkDirty();
}
void GridLayoutGroup::SetStartAxis(Axis axis) {
    startAxis_ = axis;
    UISystem::MarkDirty();
}
void GridLayoutGroup::SetConstraint(Constraint constraint) {
    constraint_ = constraint;
    UISystem::MarkDirty();
}
void GridLayoutGroup::SetConstraintCount(int count) {
    // At least 1, because the count is used as a divisor.
    constraintCount_ = Mathf::Max(1, count);
    UISystem::MarkDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        // Without a constraint the group prefers a nearly square grid: 7 children give a root of
        // about 2.65, so 3 columns, while the minimum stays at 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float padding = PaddingOf(0);
    // Each column brings one gap and the surplus one is taken off: 3 columns of 100 with gaps of
    // 10 and padding 20 need 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(padding + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          padding + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int minRows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        float width = ownRect()->rect().width;
        int perRow = CellsThatFit(width - PaddingOf(0), cellSize_.x, spacing_.x);
        minRows = CeilDiv(count, perRow);
    }
    float space = PaddingOf(1) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Cells are placed on both axes in the vertical pass, once the group's own height is known.
}

void GridLayoutGroup::SetLayoutVertical() {
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());
    // Leaves early because the clamps below need an upper bound of at least 1.
    if (count == 0) {
        return;
    }
    Rect own = ownRect()->rect();
    int cellsX = 1;
    int cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        cellsY = Mathf::Max(1, CeilDiv(count, cellsX));
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = Mathf::Max(1, CeilDiv(count, cellsY));
    } else {
        cellsX = CellsThatFit(own.width - PaddingOf(0), cellSize_.x, spacing_.x);
        cellsY = CellsThatFit(own.height - PaddingOf(1), cellSize_.y, spacing_.y);
    }
    // Relies on the numeric order of the corner values: 1 mirrors x, 2 mirrors y and 3 mirrors
    // both.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the cells in use, so alignment ignores empty ones: 2 children where 4
        // columns fit give a block 2 columns wide.
        actualX = Mathf::Clamp(cellsX, 1, count);
        actualY = Mathf::Clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = Mathf::Clamp(cellsY, 1, count);
        actualX = Mathf::Clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                     actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // The remainder runs along the start axis and the quotient across it: with 4 per line,
        // child 6 lands at x 2, y 1 horizontally, or x 1, y 2 vertically.
        int x = startAxis_ == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis_ == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1) {
            // Mirrors within the used columns, so with 4 of them column 0 becomes column 3.
            x = actualX - 1 - x;
        }
        if (cornerY == 1) {
            y = actualY - 1 - y;
        }
        // Cells repeat every size plus gap: from a start of 10, with cells of 100 and gaps of 10,
        // column 2 begins at 230.
        SetChildAlongAxis(children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

} // namespace engine
