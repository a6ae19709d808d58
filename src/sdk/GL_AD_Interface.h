#pragma once
// The facade over the SDK's ad calls and ad callbacks. Screens name an ad by its site; the site
// constants below are what travels to the SDK and comes back in SJson::adSite, and a site's kind
// is fixed by its constant's prefix. Requests with a callback go through GL_AD_Logic::PlayAD,
// which keeps the pending callbacks; this class only forwards and logs.
//
//   GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Reward_GetDoubleReward, [](bool ok) { ... });

#include <string>

#include "core/Singleton.h"
#include "protocol/sdk/EADType.h"
#include "protocol/sdk/SJson.h"

class GL_AD_Interface : public Singleton<GL_AD_Interface> {
public:
  // [SECTION] Ad sites

  static constexpr const char* AD_Reward_DoubleReward = "DoubleReward";
  static constexpr const char* AD_Reward_RightPassivity = "RightPassivity";
  static constexpr const char* AD_Reward_ProductionGrow = "ProductionGrow";
  static constexpr const char* AD_Reward_LoginWithDraw = "LoginWithDraw";
  static constexpr const char* AD_Reward_GetLevelReward = "GetLevelReward";
  static constexpr const char* AD_Reward_GetDoubleReward = "GetDoubleReward";
  static constexpr const char* AD_Reward_FreeCoinGet = "FreeCoinGet";
  static constexpr const char* AD_Reward_FreeTips = "FreeTips";
  static constexpr const char* AD_Reward_NextLevel = "NextLevel";
  static constexpr const char* AD_Reward_TaskRedPage = "TaskRedPage";
  static constexpr const char* AD_Reward_TaskNormal = "TaskNormal";
  static constexpr const char* AD_Reward_WithDrawSign = "WithDrawSign";
  static constexpr const char* AD_Reward_WithDrawPool = "WithDrawPool";
  static constexpr const char* AD_Reward_OpenRedPack = "OpenRedPack";
  static constexpr const char* AD_Reward_UnlockWithDraw = "UnlockWithDraw";
  static constexpr const char* AD_Reward_SignInReport = "SignInReport";
  static constexpr const char* AD_Reward_TaskPageGetCoin = "TaskPageGetCoin";
  static constexpr const char* AD_Reward_NormalGetCoin = "NormalGetCoin";
  static constexpr const char* AD_Reward_NewbieSign = "NewbieSign";
  static constexpr const char* AD_Reward_ActivityVideo = "ActivityVideo";
  static constexpr const char* AD_Reward_ActivitySign = "ActivitySign";
  static constexpr const char* AD_Reward_RedGroupOpenRed = "RedGroupOpenRed";
  static constexpr const char* AD_Reward_Reright = "Reright";
  static constexpr const char* AD_Reward_WithDrawCoin = "WithDrawCoin";
  static constexpr const char* AD_Reward_WithDrawRed = "WithDrawRed";
  static constexpr const char* AD_Reward_WithDrawGetCoin = "WithDrawGetCoin";
  static constexpr const char* AD_Reward_WithDrawGetRed = "WithDrawGetRed";
  static constexpr const char* AD_Interstitial_AllDialog = "AllDialog";
  static constexpr const char* AD_Interstitial_ChangePage = "ChangePage";
  static constexpr const char* AD_Native_LevelReward = "LevelReward";
  static constexpr const char* AD_Native_WithDrawSuccess = "WithDrawSuccess";
  static constexpr const char* AD_Native_DragRedPack = "DragRedPack";
  static constexpr const char* AD_Banner_Procduction = "Procduction";
  static constexpr const char* AD_Banner_LoginPage = "LoginPage";
  static constexpr const char* AD_Banner_WithDrawGrow = "WithDrawGrow";
  static constexpr const char* AD_Banner_DragRedPack = "DragRedPack";
  static constexpr const char* AD_Banner_VideoRedPack = "VideoRedPack";
  static constexpr const char* AD_Banner_CoinSign = "CoinSign";
  static constexpr const char* AD_Splash_Splash = "Splash";

  // [SECTION] Calls into the SDK

  // Asks the SDK to show the ad of `ad`. With AppSetting::IsSkipAD a completion (type 0, so no
  // server report) is reported first, at once.
  void PlayAD(const std::string& ad);
  // Whether an ad of `type` can show (true without the SDK).
  bool IsAvailableAD(EADType type);
  void CloseNativeAd();
  void CloseBannerAd();

  // [SECTION] Callbacks from the SDK (GL_SDK forwards them parsed)

  void CB_AdAvailable(const SJson& json);
  void CB_AdClicked(const SJson& json);
  void CB_AdClosed(const SJson& json);
  void CB_AdImpressed(const SJson& json);
  void CB_AdShowFailed(const SJson& json);
  void CB_AdPlayCompleted(const SJson& json);
};
