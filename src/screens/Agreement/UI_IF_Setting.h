#pragma once
// "Setting": the player's profile (the WeChat avatar, name and invitation code, or the guest's),
// the sound switch, the product and its version, the two documents, an about page with the
// credits of the pictures, and the login (bind WeChat) and logout buttons.
//
// Nodes: "PlayerIcon", "UserName", "UserID", "LogInText", "ProductName", "VersionText",
// "Description", "AudioControl" (toggle); buttons "BtnClose", "Version" (opens the panel
// "AboutUS" with "Credits" and "ExitPage"), "BtnPrivacyPolicy", "BtnTermOfUse", "BtnLogOut" (the
// login), "BtnExit" (the logout).

#include <string>

#include "SUIFW/BaseUIForm.h"

namespace platform {
class Image;
class Text;
class Toggle;
}  // namespace platform

namespace SUIFW::Diplomats::Agreement {

class UI_IF_Setting : public platform::Copyable<UI_IF_Setting, BaseUIForm> {
public:
  // What a guest's profile shows.
  static constexpr const char* kGuestName = "游客";
  static constexpr const char* kGuestId = "11962344";
  // The credits of the picture set, shown on the about page when the build ships them.
  static constexpr const char* kCreditsAsset = "media/CREDITS";

  void Init() override;
  void Display(bool redisplay) override;
  void Refresh(bool) override;
  void onUpdate() override {}

  // The profile lines, as after a login or logout.
  void RefreshProfile();
  void OnLogin();
  void OnLogout();

private:
  static bool IsPure();

  platform::Weak<platform::Image> _playerIcon;
  platform::Weak<platform::Text> _playerName;
  platform::Weak<platform::Text> _playerId;
  platform::Weak<platform::Text> _logIn;
  platform::Weak<platform::Text> _productName;
  platform::Weak<platform::Text> _version;
  platform::Weak<platform::Text> _description;
  platform::Weak<platform::Toggle> _audioControl;
  platform::Weak<platform::GameObject> _aboutUs;
};

}  // namespace SUIFW::Diplomats::Agreement
