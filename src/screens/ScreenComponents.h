#pragma once
// The game's screens as template component types, under their class names. Registered with the
// UI framework's types (FormComponents::Register), so whoever loads a form knows them.
//
// Properties (every one optional):
//
//   UI_IF_Main       listSprite (two sprite paths: the video-coin button ready, waiting),
//                    taskItem (the task row template)
//   UI_IF_GetReward  withdrawSprites (two sprite paths: the withdraw button ready, not yet)
//   FF_TaskObj       sprites (five sprite paths: the button claimed, claimable, in progress; the
//                    coin and the cash icon)
//   UI_IF_Loading    bg (the background sprites of the build profiles, by profile)
//   UI_IF_MainUp, UI_IF_Fail, UI_IF_GetResult, UI_IF_GetNormal, UI_IF_GetCoin, UI_IF_PureGame,
//   UI_IF_Alert, UI_IF_NewPlayerTips, UI_IF_Notice, UI_IF_Agreement, UI_IF_Check, UI_IF_TipsPage,
//   UI_IF_WeChatLogin, UI_IF_Setting:
//                    none (each finds its nodes by name)

struct ScreenComponents {
  static void Register();
};
