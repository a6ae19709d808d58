#pragma once
// The UI framework's component types for templates, registered with the template component
// registry (the form manager does it in Init; the content check too).
//
// Properties (every one optional):
//
//   UI_Animator        showAnimationName, hideAnimationName (clips of the Animation on the node)
//   UICamera           depth
//   UI_IF_NetLoading   none (Topside, Normal mode, Lucency)
//   UI_IF_GlobalMask   none (Topside, Normal mode, Lucency)
//   UI_IF_Demo         form (its configured name), layer (Normal | Fixed | PopUp | Topside),
//                      showMode (Normal | ReverseChange | HideOther), mask (Lucency | Dark | Light |
//                      Pentrate), clearStack, clearStackOnHide, closeButton (node path),
//                      needRefresh, openMainUp

struct FormComponents {
  // Registers the types above, every widget type (WidgetComponents) and the game's screens
  // (ScreenComponents), again: registered anew.
  static void Register();
};
