#pragma once
// How showing a form treats the forms already shown.

namespace SUIFW {

enum class UIFormShowMode : int {
  Normal = 0,         // shown beside the others
  ReverseChange = 1,  // pushed on a stack: the form below hides and comes back when this one closes
  HideOther = 2,      // every other shown form hides until this one closes
};

}  // namespace SUIFW
