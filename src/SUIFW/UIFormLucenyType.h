#pragma once
// The modal mask behind a pop-up form.

namespace SUIFW {

enum class UIFormLucenyType : int {
  Lucency = 0,   // a fully transparent mask: nothing shows, but input below is blocked
  Dark = 1,      // black at 0.7
  Light = 2,     // black at 0.5
  Pentrate = 3,  // no mask: input passes through (an active mask is hidden)
};

}  // namespace SUIFW
