#pragma once
// Where the SDK bridge hands callbacks to parts of the game that are built elsewhere: the game
// root and the player model. Boot sets each hook once; an unset hook is skipped, so the bridge
// also runs alone (tests, tools). Ad reports and analytics go straight to GL_AD_Interface and
// GL_Analytics_Logic.
//
//   SdkHooks::ipCallback = [](const std::string& p) { GL_Game::instance().WaitIpCallback(p); };

#include <functional>
#include <string>

// What the share calls send about the player (the player model's WeChat profile).
struct SdkShareProfile {
  std::string weChatName;
  std::string weChatIcon;  // the cache file name of the head image
  std::string invitationCode;
  std::string invitationUrl;
};

struct SdkHooks {
  // Late common information for the game root (GL_Game.WaitIpCallback; see GL_SDK::MergeIpCallback).
  static inline std::function<void(const std::string& payload)> ipCallback;
  // The SDK showed its ad page: the withdraw-tips flow of the player model.
  static inline std::function<void()> playAdPage;
  // The player's profile for the share calls.
  static inline std::function<SdkShareProfile()> shareProfile;

  // Unsets every hook. Tests only.
  static void ResetForTests() {
    ipCallback = nullptr;
    playAdPage = nullptr;
    shareProfile = nullptr;
  }
};
