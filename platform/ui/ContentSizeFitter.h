#pragma once
// Sizes its node to its content along each axis it is asked to: the minimum or the preferred
// size of the node (from a layout group or the graphics on it, see LayoutUtility). The width is
// fitted first, so a wrapped text's height follows its new width in the same frame.

#include "platform/ui/LayoutController.h"

namespace platform {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Copyable<ContentSizeFitter, LayoutController> {
public:
  FitMode HorizontalFit() const { return _horizontal; }
  void SetHorizontalFit(FitMode m) { _horizontal = m; }
  FitMode VerticalFit() const { return _vertical; }
  void SetVerticalFit(FitMode m) { _vertical = m; }

  void ApplyLayout() override;

protected:
  int Stage() const override { return 0; }

private:
  FitMode _horizontal = FitMode::Unconstrained;
  FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace platform
