#pragma once
// Binding the player's account to WeChat: the SDK's authorisation sheet, then the code sent to
// the server (LoginWeChat) and the profile it answers kept by the player model. Both the WeChat
// login form and the settings screen use it; the start-up flow has its own steps around the
// same request.
//
//   WeChatBinding::Start([] { /* bound */ });

#include <functional>

namespace SUIFW::Diplomats::Agreement {

struct WeChatBinding {
  // Asks the SDK for the WeChat login and, once the server has bound the profile, toasts
  // "登陆成功" and runs `bound`. A denied sheet, a refused code or an empty reply toast
  // "登陆失败" and run nothing.
  static void Start(std::function<void()> bound);
};

}  // namespace SUIFW::Diplomats::Agreement
