#pragma once
// The root of drawn UI. A canvas with no canvas above it is a root canvas: it fills the screen
// (the reference resolution scaled to fit, see ScreenFit) whatever its own anchors say. A nested
// canvas is laid out like any node; with override sorting it draws in its own sorting order,
// otherwise it draws with its parent canvas in tree order. Content of a canvas draws in tree
// order, parents before children. Canvases draw by sorting order, ties in tree order.

#include "platform/Component.h"

namespace platform {

class Canvas : public Copyable<Canvas> {
public:
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // Whether a nested canvas uses its own sorting order (root canvases always do).
  bool OverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool on) { _overrideSorting = on; }

  // True when no ancestor object has a Canvas.
  bool IsRootCanvas() const;
  // The outermost canvas this one is inside (itself when root).
  Canvas* RootCanvas() const;
  // The sorting order this canvas's content draws at: its own when root or overriding, else
  // its parent canvas's.
  int EffectiveSortingOrder() const;
  // Screen pixels per canvas unit.
  float ScaleFactor() const;

  // Makes sure the layout and canvas render passes and the pointer events run.
  void Awake() override;

private:
  int _sortingOrder = 0;
  bool _overrideSorting = false;
};

}  // namespace platform
