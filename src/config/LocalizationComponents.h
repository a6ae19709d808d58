#pragma once
// The localization widgets templates use, registered with the template component registry.
//
// Properties (every one optional):
//
//   Widget_LocalizationTextByID  id (the TableText id), isBold (false), isMeshText, isMeshTextUI
//                                (false; the label is drawn by another text renderer and the
//                                widget writes nothing), cnFont, enFont (font paths; unused)
//   LocalizationSprite           cnSprite, enSprite (a sprite path or "atlasPath#name"; empty:
//                                the Image's own sprite), setNativeSize (true)
//
// Each goes on an object that also has the Text / Image it sets.

struct LocalizationComponents {
  // Registers the types above (again: registered anew).
  static void Register();
};
