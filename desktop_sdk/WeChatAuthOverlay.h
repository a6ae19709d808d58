#pragma once
// The desktop's WeChat authorisation sheet: its own canvas above every form, dimming and blocking
// the screen, naming the app and the profile it will receive, with "拒绝" and "允许". Either
// button answers once and closes the sheet.

#include <functional>
#include <string>

#include "platform/Component.h"

namespace desktop_sdk {

class WeChatAuthOverlay : public platform::Component {
public:
  static constexpr const char* kTemplate = "DesktopSdk/WeChatAuth";

  // Receives true for "允许", false for "拒绝".
  using Answer = std::function<void(bool allowed)>;

  // The sheet for `appName` and the player's `nickname`, built under `parent`; null (logged) when
  // its template cannot be built.
  static WeChatAuthOverlay* Show(platform::GameObject* parent, const std::string& appName, const std::string& nickname,
                                 Answer answer);

  // What the buttons do; false when the sheet has answered already.
  bool Respond(bool allowed);

private:
  void Wire(const std::string& appName, const std::string& nickname);

  Answer _answer;
  bool _answered = false;
};

}  // namespace desktop_sdk
