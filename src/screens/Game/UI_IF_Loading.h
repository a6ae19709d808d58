#pragma once
// "Loading": the screen of the start-up flow. Its bar follows the flow's progress with a marker
// riding on it, a line of hints below it changes every few seconds (or says plainly that the
// server cannot be reached while the start-up requests keep failing), and a login group (the
// login button and the agreement tick with links to the two documents) appears when the flow
// waits for the player.
//
// Nodes: "BG", "Slider" (the bar group) with "Fill", "FillText" and "SnowBall"; "Tips"; the
// login group "WeChatLogin" with "Agreement" (holding "AgreeToggle"), "LoginBtn" (its "Text"),
// "UserAgree" and "PrivacyAgree"; one title node per build profile ("Pelvane", "Faldine",
// "Hemvoll", "Oplinde"), shown by SetPackage.

#include <string>
#include <vector>

#include "SUIFW/BaseUIForm.h"

namespace platform {
class Image;
class Text;
class Toggle;
}  // namespace platform

namespace SUIFW::Diplomats::Game {

class UI_IF_Loading : public platform::Copyable<UI_IF_Loading, BaseUIForm> {
public:
  // Seconds each hint stays.
  static constexpr float kHintSeconds = 3;
  static constexpr const char* kLoginHint = "请阅读并点击同意下方\n隐私政策及用户协议";
  static constexpr const char* kOfflineHint = "网络连接失败，正在重新连接…";

  void Init() override;
  void Refresh(bool recall) override;
  void onUpdate() override;

  // Shows or hides the bar and the login group; a non-empty `loginStr` becomes the button's
  // text, and "微信登录" also ticks the agreement and hides its row.
  void ShowSlider(bool isSlider, bool isLogin, const std::string& loginStr);
  // The bar shown, the login group hidden (or the other way round).
  void ShowSlider(bool show);
  bool IsAgreeToggle() const;
  // The hint line as shown.
  std::string TipsText() const;

  // Background sprites by build profile (set in the template).
  std::vector<std::string> _bg;

private:
  void SetPackage();
  void OnLogin();

  bool _showSlider = true;
  platform::Weak<platform::Image> _fill;
  platform::Weak<platform::Text> _fillText;
  platform::Weak<platform::GameObject> _slider;
  platform::Weak<platform::GameObject> _snowBall;
  platform::Weak<platform::Image> _bgImage;
  platform::Weak<platform::GameObject> _login;
  platform::Weak<platform::GameObject> _agreement;
  platform::Weak<platform::Toggle> _agreeToggle;
  platform::Weak<platform::Text> _loginText;
  platform::Weak<platform::Text> _tips;
  float _hintTime = 0;
  size_t _hint = 0;
};

}  // namespace SUIFW::Diplomats::Game
