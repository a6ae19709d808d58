/*
 * Measures and places children in a grid of equal cells. CalcSize works out the minimum and
 * preferred size on an axis from the child count and the constraint; ApplyLayout then gives every
 * child its position and the cell size. With a flexible constraint the height depends on how many
 * columns fit the present width, so the width has to be settled before the height is asked for.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace platform {

namespace {
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

// n cells need only n - 1 gaps, so one gap is added to the room before dividing. With cells of
// 100, gap 10 and 320 free, 330.001 / 110 gives 3; the 0.001 keeps an exact fit from rounding down
// to 2.
int GridLayoutGroup::FittingCells(int axis) const {
  const float step = Axis(_cellSize, axis) + Axis(_spacing, axis);
  if (step <= 0) return 1;
  const float room = OwnSize(axis) - PaddingTotal(axis) + Axis(_spacing, axis) + 0.001f;
  return std::max(1, static_cast<int>(std::floor(room / step)));
}

LayoutSize GridLayoutGroup::CalcSize(int axis) const {
  const int count = static_cast<int>(Children().size());
  int minCells = 1, preferredCells = 1;
  if (axis == 0) {
    if (_constraint == GridConstraint::FixedColumnCount) {
      minCells = preferredCells = _constraintCount;
    } else if (_constraint == GridConstraint::FixedRowCount) {
      minCells = preferredCells = CeilDiv(count, _constraintCount);
    } else {
      // Prefers a roughly square block: 10 children ask for 4 columns, while the minimum stays at
      // 1.
      preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
  } else {
    if (_constraint == GridConstraint::FixedColumnCount) minCells = CeilDiv(count, _constraintCount);
    else if (_constraint == GridConstraint::FixedRowCount) minCells = _constraintCount;
    else minCells = CeilDiv(count, FittingCells(0));
    preferredCells = minCells;
  }
  const float cell = Axis(_cellSize, axis), gap = Axis(_spacing, axis), pad = PaddingTotal(axis);
  // Every cell brings a gap and the last gap is taken back: 3 cells of 100 with gap 10 and padding
  // 20 give 340.
  auto extent = [&](int cells) { return pad + (cell + gap) * static_cast<float>(cells) - gap; };
  LayoutSize s{extent(minCells), extent(std::max(minCells, preferredCells)), 0};
  if (count == 0) s = {pad, pad, 0};
  return s;
}

void GridLayoutGroup::ApplyLayout() {
  const auto children = Children();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  int columns = 1, rows = 1;
  if (_constraint == GridConstraint::FixedColumnCount) {
    columns = _constraintCount;
    rows = CeilDiv(count, columns);
  } else if (_constraint == GridConstraint::FixedRowCount) {
    rows = _constraintCount;
    columns = CeilDiv(count, rows);
  } else {
    columns = FittingCells(0);
    rows = FittingCells(1);
  }
  const bool byRow = _startAxis == GridAxis::Horizontal;
  const int perLine = byRow ? columns : rows;
  int usedColumns = 0, usedRows = 0;
  if (byRow) {
    // Counts the cells in use rather than those that would fit, so alignment sees the real block:
    // 3 children with room for 5 columns use 3 columns and 1 row.
    usedColumns = std::clamp(columns, 1, count);
    usedRows = std::clamp(rows, 1, CeilDiv(count, perLine));
  } else {
    usedRows = std::clamp(rows, 1, count);
    usedColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
  }
  const float needX = usedColumns * _cellSize.x + (usedColumns - 1) * _spacing.x;
  const float needY = usedRows * _cellSize.y + (usedRows - 1) * _spacing.y;
  const float startX = StartOffset(0, needX), startY = StartOffset(1, needY);
  const bool fromRight = _startCorner == GridCorner::UpperRight || _startCorner == GridCorner::LowerRight;
  const bool fromBottom = _startCorner == GridCorner::LowerLeft || _startCorner == GridCorner::LowerRight;
  for (int i = 0; i < count; ++i) {
    int x = byRow ? i % perLine : i / perLine;
    int y = byRow ? i / perLine : i % perLine;
    // Mirrors the index within the used block: column 0 of 3 becomes column 2.
    if (fromRight) x = usedColumns - 1 - x;
    if (fromBottom) y = usedRows - 1 - y;
    LayoutUtility::SetChildAlongAxis(children[i], 0, startX + (_cellSize.x + _spacing.x) * x, _cellSize.x);
    LayoutUtility::SetChildAlongAxis(children[i], 1, startY + (_cellSize.y + _spacing.y) * y, _cellSize.y);
  }
}

}  // namespace platform
