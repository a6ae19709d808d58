/*
 * Fills the settings form and carries out its login and logout buttons. Init finds the nodes and
 * wires the controls, Refresh writes the product texts and the sound switch, and RefreshProfile
 * writes the player lines, also after a login or logout. The pure version, told by IsPure, changes
 * the label and the effect of both account buttons. Nodes are held weakly and tested before use,
 * so a missing one is skipped.
 */
#include "screens/Agreement/UI_IF_Setting.h"

#include "SUIFW/HostHelper.h"
#include "SUIFW/SysDefine.h"
#include "SUIFW/UI_Diplomats.h"
#include "config/AppSetting.h"
#include "core/GL_Game.h"
#include "core/GL_SceneSwitch.h"
#include "core/GL_SystemInfo.h"
#include "net/GL_PlayerData.h"
#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "net/ServerTexture.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "save/GL_CoreData.h"
#include "save/GL_PlayerPrefs.h"
#include "screens/Agreement/FormatText.h"
#include "sdk/GL_AD_Logic.h"
#include "sdk/GL_SDK.h"
#include "tables/GameDataTable.h"
#include "tables/JsonHelper.h"

namespace SUIFW::Diplomats::Agreement {

namespace {

template <class T>
platform::Weak<T> Child(platform::GameObject* root, const char* name) {
  return platform::Weak<T>(HostHelper::GetTheChildNodeComponetScripts<T>(root, name));
}

void Set(const platform::Weak<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void UI_IF_Setting::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Dark;
  platform::GameObject* root = GetGameObject();
  _playerIcon = Child<platform::Image>(root, "PlayerIcon");
  _playerName = Child<platform::Text>(root, "UserName");
  _playerId = Child<platform::Text>(root, "UserID");
  _logIn = Child<platform::Text>(root, "LogInText");
  _productName = Child<platform::Text>(root, "ProductName");
  _version = Child<platform::Text>(root, "VersionText");
  _description = Child<platform::Text>(root, "Description");
  _audioControl = Child<platform::Toggle>(root, "AudioControl");
  _aboutUs = platform::Weak<platform::GameObject>(HostHelper::FindTheChildNode(root, "AboutUS"));
  // The credits text is looked up below the panel, not the whole form. When the asset gives no
  // text, the template's own stays.
  if (platform::GameObject* about = _aboutUs.Get()) {
    about->SetActive(false);
    const std::string credits = FormatText::Load(kCreditsAsset);
    if (!credits.empty()) Set(Child<platform::Text>(about, "Credits"), credits);
  }
  if (platform::Toggle* audio = _audioControl.Get()) {
    // One switch drives both the sound and the music setting, so a change by the player makes the
    // two equal.
    audio->OnValueChanged().Add([](bool on) {
      GL_CoreData::instance().SetAudioOn(on);
      GL_CoreData::instance().SetBGMAudioOn(on);
    });
  }
  RigisterButtonObjectEvent("BtnClose", [this](platform::GameObject*) { CloseUIForm(); });
  RigisterButtonObjectEvent("Version", [this](platform::GameObject*) {
    if (platform::GameObject* about = _aboutUs.Get()) about->SetActive(true);
  });
  // Closes the whole form, not just the panel. The panel is hidden too, or it would still be open
  // the next time the settings are shown.
  RigisterButtonObjectEvent("ExitPage", [this](platform::GameObject*) {
    CloseUIForm();
    if (platform::GameObject* about = _aboutUs.Get()) about->SetActive(false);
  });
  RigisterButtonObjectEvent("BtnPrivacyPolicy", [](platform::GameObject*) { GL_AD_Logic::instance().Open_Privacy(); });
  RigisterButtonObjectEvent("BtnTermOfUse", [](platform::GameObject*) { GL_AD_Logic::instance().Open_TermsOfUse(); });
  RigisterButtonObjectEvent("BtnLogOut", [this](platform::GameObject*) { OnLogin(); });
  RigisterButtonObjectEvent("BtnExit", [this](platform::GameObject*) { OnLogout(); });
}

void UI_IF_Setting::Display(bool redisplay) {
  BaseUIForm::Display(redisplay);
  // Done at each display, after the base class, so that a form added as a sibling in the meantime
  // does not stay on top.
  GetGameObject()->SetAsLastSibling();
}

// With no game instance or no scene switch the answer is false, and the form behaves as in the
// normal version.
bool UI_IF_Setting::IsPure() {
  if (GL_Game::InstanceCount() == 0 || !GL_Game::instance().SceneSwitch()) return false;
  return GL_Game::instance().SceneSwitch()->EnterType() == EGameEnterType::PureVersion;
}

void UI_IF_Setting::Refresh(bool) {
  RefreshProfile();
  const TableBuildAppData* app = GameDataTable::GetTableBuildAppData(static_cast<int>(AppSetting::BuildApp));
  // The table row for this build names the product. Without such a row the name comes from the
  // SDK.
  const std::string product = app ? app->ProductName : GL_SDK::instance().GetProductName();
  Set(_productName, product);
  Set(_version, "当前版本" + GL_SystemInfo::instance().AppVersion());
  Set(_description, "欢迎使用" + product + "APP，为了更好的给用户提供服务，在用户使用" + product +
                        "服务前，请用户仔细阅读用户协议。");
  // Set without notifying, because the listener from Init would copy the sound value into the
  // music setting: with sound on and music off, merely opening the form could turn the music on.
  if (platform::Toggle* audio = _audioControl.Get()) audio->SetIsOnWithoutNotify(GL_CoreData::instance().AudioOn());
}

// The button label has to match what OnLogin does: a guest reads "登录微信" and gets the login form,
// while a bound player or the pure version reads "退出游戏" and the game quits.
void UI_IF_Setting::RefreshProfile() {
  GL_PlayerData& player = GL_PlayerData::instance();
  if (player.IsLoginWeChat()) {
    // The callback holds only a weak reference to the image, since the avatar may arrive after the
    // form is gone. A null texture leaves the picture unchanged.
    platform::Weak<platform::Image> icon = _playerIcon;
    player.GetWeChatIcon([icon](const ServerTexture* texture) {
      if (platform::Image* image = icon.Get(); image && texture) image->SetSpritePath(texture->path);
    });
    Set(_playerName, player.WeChatName());
    Set(_playerId, player.InvitationCode());
    Set(_logIn, "退出游戏");
  } else {
    Set(_playerName, kGuestName);
    Set(_playerId, kGuestId);
    Set(_logIn, "登录微信");
  }
  if (IsPure()) Set(_logIn, "退出游戏");
}

void UI_IF_Setting::OnLogin() {
  if (IsPure() || GL_PlayerData::instance().IsLoginWeChat()) {
    platform::Application::Quit(0);
    return;
  }
  platform::Weak<UI_IF_Setting> self(this);
  // The login can finish after this form has been destroyed, hence the weak self. The variable is
  // a std::function<void()> because the login form casts its data to exactly that type.
  std::function<void()> refresh = [self] {
    if (UI_IF_Setting* form = self.Get()) form->RefreshProfile();
  };
  UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_WeChatLogin, refresh);
}

// Outside the pure version the stored consent is reset first, whichever way the method goes on. It
// then quits at once unless the server's configuration has isLogout equal to 1. With 1, a bound
// player is logged out on the server, while a guest only has the profile lines redrawn.
void UI_IF_Setting::OnLogout() {
  if (!IsPure()) GL_PlayerPrefs::SetInt(EPrefsKey::IsAgreeGDPR, 0);
  GL_PlayerData& player = GL_PlayerData::instance();
  if (IsPure() || !player.AppConfig || player.AppConfig->isLogout != 1) {
    platform::Application::Quit(0);
    return;
  }
  if (player.IsLoginWeChat()) {
    // The local wipe and the quit sit in the reply handler, so they wait for the server's answer.
    // The character data is cleared and saved before the preferences are deleted, and quitting
    // comes last.
    GL_ServerCommunication::instance().Send(
        Cmd::LogOutWeChat, JsonHelper::ToJson(MakeRequest<Net_RequesetCommon>()), [](const std::string&) {
          GL_SDK::instance().GameClear();
          GL_CoreData::instance().ClearData_Character();
          GL_CoreData::instance().RealSaveData();
          GL_PlayerPrefs::DeleteAll();
          platform::Application::Quit(0);
        });
    // Dropped only after the request text has been built, and before RefreshProfile below redraws
    // the player lines.
    GL_CoreData::instance().ArchivedData()._weChatInfo.reset();
    GL_CoreData::instance().SaveData();
  }
  RefreshProfile();
}

}  // namespace SUIFW::Diplomats::Agreement
