#pragma once
// Children in a grid of equal cells (each child takes the cell size), filled row by row from the
// start corner (or column by column with a vertical start axis). The number of columns comes
// from the constraint: a fixed column count, a fixed row count, or as many as fit the width.
// The block of cells sits where the child alignment says.

#include "platform/ui/LayoutGroup.h"

namespace platform {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public Copyable<GridLayoutGroup, LayoutGroup> {
public:
  Vec2 CellSize() const { return _cellSize; }
  void SetCellSize(Vec2 s) { _cellSize = s; }
  Vec2 Spacing() const { return _spacing; }
  void SetSpacing(Vec2 s) { _spacing = s; }
  GridCorner StartCorner() const { return _startCorner; }
  void SetStartCorner(GridCorner c) { _startCorner = c; }
  GridAxis StartAxis() const { return _startAxis; }
  void SetStartAxis(GridAxis a) { _startAxis = a; }
  GridConstraint Constraint() const { return _constraint; }
  void SetConstraint(GridConstraint c) { _constraint = c; }
  int ConstraintCount() const { return _constraintCount; }
  void SetConstraintCount(int n) { _constraintCount = n > 0 ? n : 1; }

  LayoutSize CalcSize(int axis) const override;
  void ApplyLayout() override;

private:
  // Cells that fit along `axis` in the node's current size (at least 1).
  int FittingCells(int axis) const;

  Vec2 _cellSize{100, 100};
  Vec2 _spacing{};
  GridCorner _startCorner = GridCorner::UpperLeft;
  GridAxis _startAxis = GridAxis::Horizontal;
  GridConstraint _constraint = GridConstraint::Flexible;
  int _constraintCount = 2;
};

}  // namespace platform
