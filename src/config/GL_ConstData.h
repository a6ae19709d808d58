#pragma once
// Fixed constants of the game. PackageName and WeChatAppId are build settings that boot replaces
// with the build profile's row of the build-app table.

#include <string>

struct GL_ConstData {
  // Replaced at boot by TableBuildAppData[BuildApp].PackageName.
  static inline std::string PackageName = "com.idiomquiz.app";
  // Replaced at boot by TableBuildAppData[BuildApp].WeChatAppID; sent with the WeChat login.
  static inline std::string WeChatAppId = "wx00000000000000";

  static constexpr const char* ServerTexturePath = "ServerTexture/";
  static constexpr const char* AuidoClipPath = "AudioClip/";
  static constexpr const char* LevelImagePath = "Art/Assetbundle/Levelimage";
  // The folder of effect templates.
  static constexpr const char* EffectPrefabPath = "Prefab/Effect/";

  // Ad scene numbers given to GL_AD_Logic.PlayAD; a request without one enters SceneID_Normal.
  static constexpr int SceneID_Normal = 1000000;
  static constexpr int SceneID_MoneyPool = 1000001;
  static constexpr int SceneID_Production = 1000004;
  static constexpr int SceneID_Sign = 1000005;

  static constexpr int Interstitial = 10;
  static constexpr int CellSize = 75;
  static constexpr int StrengthInterval = 15;
  static constexpr const char* ScreenshotTexture = "tarvin";
  static constexpr int TaskRewardAdNumber = 1;
  static constexpr int MaxGetRewardCount = 5;
  static constexpr int IgnorAds = 5;
  static constexpr float DialogTime = 120;
  static constexpr int CashCouponTips = 22;
  static constexpr int BogusTips = 23;
  static constexpr int CoinTips = 24;
  static constexpr float CoolDown = 25;
  // Seconds of play a minor may have (90 minutes).
  static constexpr int AntiTime = 5400;
  static constexpr const char* AnswerPage = "Main";
  static constexpr const char* TaskPage = "Task";
  static constexpr const char* Layer_DrawingBoard = "DrawingBoard";
  static constexpr const char* Layer_Playing = "Playing";
  static constexpr const char* Layer_UILight = "UI1";
  // Our engine has no layer table to look the "UI" layer up in, so its number is fixed here.
  static constexpr int Layer_UI = 5;
  static constexpr int LayerMask_UI = 1 << Layer_UI;
  static constexpr const char* HTTP = "http://";
};
