#pragma once
// Script commands for the desktop SDK (docs/scripts.md), so a scripted run can show its overlays
// and switch its modes:
//
//   sdk-ad SITE             displayAd(SITE), as the game would call it
//   sdk-login               login("wechat")
//   sdk-ad-mode MODE        manual | instant | fail, from now on
//   sdk-login-mode MODE     manual | allow | deny, from now on
//   sdk-notice TEXT         one of the SDK's notices

#include <memory>

namespace desktop_sdk {

class DesktopSdk;

struct SdkScriptVerbs {
  // Adds the commands, acting on `sdk` while it exists.
  static void Register(const std::shared_ptr<DesktopSdk>& sdk);
};

}  // namespace desktop_sdk
