#pragma once
// What the fly effects need of the top currency bar: where coins and cash land, and whether the
// bar may go away again after a burst that brought it up.

namespace platform {
class GameObject;
}

namespace Logic::MainUp {

class IF_MainUp {
public:
  virtual ~IF_MainUp() = default;
  // The coin counter's rectangle (coin icons fly into it).
  virtual platform::GameObject* GetCoinTargetPos() = 0;
  // The cash counter's rectangle.
  virtual platform::GameObject* GetBogusTargetPos() = 0;
  // The bar's fly root.
  virtual platform::GameObject* GetFlyRootPos() = 0;
  // The bar's own object, whose activity is the bar's visibility.
  virtual platform::GameObject* BarObject() = 0;
  // True while the main screen shows the page that hides the bar (withdraw).
  virtual bool IsBarHiddenPage() const = 0;
};

}  // namespace Logic::MainUp
