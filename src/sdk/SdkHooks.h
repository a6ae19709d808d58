#pragma once
// Where the SDK bridge hands callbacks to parts of the game that are built elsewhere: the ad
// facade, analytics, the game root and the player model. Boot sets each hook once; an unset hook
// is skipped, so the bridge also runs alone (tests, tools).
//
//   SdkHooks::analytics = [](EAnalyticsType t) { GL_Analytics_Logic::instance().SendLogEvent(t); };
//   SdkHooks::onAdPlayCompleted = [](const SJson& j) { GL_AD_Interface::instance().CB_AdPlayCompleted(j); };

#include <functional>
#include <string>

#include "sdk/SJson.h"
#include "sdk/detail/EAnalyticsType.h"

// What the share calls send about the player (the player model's WeChat profile).
struct SdkShareProfile {
  std::string weChatName;
  std::string weChatIcon;  // the cache file name of the head image
  std::string invitationCode;
  std::string invitationUrl;
};

struct SdkHooks {
  // Records an analytics event (GL_Analytics_Logic).
  static inline std::function<void(EAnalyticsType)> analytics;
  // The six ad reports (GL_AD_Interface.CB_*).
  static inline std::function<void(const SJson&)> onAdAvailable;
  static inline std::function<void(const SJson&)> onAdClicked;
  static inline std::function<void(const SJson&)> onAdClosed;
  static inline std::function<void(const SJson&)> onAdImpressed;
  static inline std::function<void(const SJson&)> onAdPlayCompleted;
  static inline std::function<void(const SJson&)> onAdShowFailed;
  // Late common information for the game root (GL_Game.WaitIpCallback; see GL_SDK::MergeIpCallback).
  static inline std::function<void(const std::string& payload)> ipCallback;
  // The SDK showed its ad page: the withdraw-tips flow of the player model.
  static inline std::function<void()> playAdPage;
  // The player's profile for the share calls.
  static inline std::function<SdkShareProfile()> shareProfile;

  // Sends an analytics event when the hook is set.
  static void Analytics(EAnalyticsType type) {
    if (analytics) analytics(type);
  }
  // Unsets every hook. Tests only.
  static void ResetForTests() {
    analytics = nullptr;
    onAdAvailable = onAdClicked = onAdClosed = onAdImpressed = onAdPlayCompleted = onAdShowFailed = nullptr;
    ipCallback = nullptr;
    playAdPage = nullptr;
    shareProfile = nullptr;
  }
};
