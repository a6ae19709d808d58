#pragma once
// Where a form is in its open and close animations.

namespace SUIFW {

enum class UIBaseState : int {
  None = 0,
  Opening = 1,   // Display ran, the show animation plays
  Opened = 2,    // the show animation ended (at once without one)
  Closeing = 3,  // Hiding ran, the hide animation plays
  Closeed = 4,   // hidden: the form object is inactive
};

}  // namespace SUIFW
