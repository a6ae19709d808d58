#pragma once
// The game's screens as template component types, under their class names. Registered with the
// UI framework's types (FormComponents::Register), so whoever loads a form knows them.
//
// Properties (every one optional):
//
//   UI_IF_Main       listSprite (two sprite paths: the video-coin button ready, waiting),
//                    taskItem (the task row template)
//   UI_IF_GetReward  withdrawSprites (two sprite paths: the withdraw button ready, not yet)
//   UI_IF_MainUp, UI_IF_Fail, UI_IF_GetResult, UI_IF_GetNormal, UI_IF_GetCoin, UI_IF_PureGame:
//                    none (each finds its nodes by name)

struct ScreenComponents {
  static void Register();
};
