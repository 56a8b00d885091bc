#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places the children of its object in a grid of equal cells, filling rows (or columns) first.
class GridLayoutGroup final : public LayoutGroup {
public:
    // The corner the first cell sits in.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    // Whether cells fill rows first or columns first.
    enum class Axis { Horizontal, Vertical };
    // What limits the grid.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup();
    ~GridLayoutGroup() override;

    // Size of every cell.
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(const Vector2& size);
    // Gaps between columns (x) and rows (y).
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(const Vector2& spacing);
    // The corner of the first cell.
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner);
    // Rows first (Horizontal) or columns first.
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis);
    // Flexible fits as many cells per row as the width allows; the fixed kinds use `constraintCount`.
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint);
    // Columns or rows for a fixed constraint (at least 1).
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

} // namespace engine
