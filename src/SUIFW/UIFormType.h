#pragma once
// The layer a form lives on: the layer node it is placed under and the base of its sorting order.
// The numbers are stored and compared.

namespace SUIFW {

enum class UIFormType : int {
  Normal = 0,   // full screens, sorting base 0
  Fixed = 1,    // always-there parts (the developer panel), base 100
  PopUp = 2,    // dialogs over the screens, base 500; the modal mask sits among them
  Topside = 3,  // above everything (network wait, input lock), base 1500
};

}  // namespace SUIFW
