/*
 * Draws the start-up screen from the progress the flow reports and passes the player's login tap
 * back to that flow. Init finds the nodes, Refresh picks the background and title of the build,
 * and onUpdate then reads the progress on each call, moves the bar with its marker and changes the
 * hint. The ShowSlider overloads switch between the bar and the login group, and OnLogin lets a
 * tap through only while the agreement is ticked. Nodes are held weakly and tested before use, so
 * a template that lacks one loses just that part.
 */
#include "screens/Game/UI_IF_Loading.h"

#include <cmath>

#include "SUIFW/Helps/LayoutNow.h"
#include "SUIFW/HostHelper.h"
#include "SUIFW/UI_HintMessage.h"
#include "config/AppSetting.h"
#include "core/GL_Game.h"
#include "core/GL_SceneSwitch.h"
#include "net/GL_PlayerData.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "sdk/GL_AD_Logic.h"

namespace SUIFW::Diplomats::Game {

namespace {

// What the player reads while the game gets ready.
constexpr const char* kHints[] = {
    "小提示：每答完一关都能领取奖励，答对奖励更丰厚",
    "小提示：看完整视频可以让奖励翻倍",
    "小提示：连续答题还能解锁里程碑大奖",
    "小提示：攒够金币就能提现到微信零钱",
    "小提示：遇到不会的题目，先看看释义再作答",
};

// Stores the component as a weak reference; the methods below call Get() and test the result each
// time instead of keeping a raw pointer.
template <class T>
platform::Weak<T> Child(platform::GameObject* root, const char* name) {
  return platform::Weak<T>(HostHelper::GetTheChildNodeComponetScripts<T>(root, name));
}

// The start-up flow drives the form; without a game root (a form test) the bar stays empty.
GL_SceneSwitch* Flow() { return GL_Game::InstanceCount() > 0 ? GL_Game::instance().SceneSwitch() : nullptr; }

}  // namespace

void UI_IF_Loading::Init() {
  CurrentUIType().UIForms_Type = UIFormType::Normal;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Light;
  _isFullScreen = false;
  platform::GameObject* root = GetGameObject();
  _fill = Child<platform::Image>(root, "Fill");
  _fillText = Child<platform::Text>(root, "FillText");
  _slider = platform::Weak<platform::GameObject>(HostHelper::FindTheChildNode(root, "Slider"));
  _snowBall = platform::Weak<platform::GameObject>(HostHelper::FindTheChildNode(root, "SnowBall"));
  _bgImage = Child<platform::Image>(root, "BG");
  _login = platform::Weak<platform::GameObject>(HostHelper::FindTheChildNode(root, "WeChatLogin"));
  _agreement = platform::Weak<platform::GameObject>(HostHelper::FindTheChildNode(root, "Agreement"));
  _agreeToggle = Child<platform::Toggle>(root, "AgreeToggle");
  _tips = Child<platform::Text>(root, "Tips");
  // "Text" is searched inside the login button, so that another node of that name elsewhere on the
  // screen cannot be taken for its label.
  if (platform::GameObject* button = HostHelper::FindTheChildNode(root, "LoginBtn"))
    _loginText = Child<platform::Text>(button, "Text");
  RigisterButtonObjectEvent("LoginBtn", [this](platform::GameObject*) { OnLogin(); });
  RigisterButtonObjectEvent("UserAgree", [](platform::GameObject*) { GL_AD_Logic::instance().Open_TermsOfUse(); });
  RigisterButtonObjectEvent("PrivacyAgree", [](platform::GameObject*) { GL_AD_Logic::instance().Open_Privacy(); });
}

void UI_IF_Loading::Refresh(bool) { SetPackage(); }

void UI_IF_Loading::SetPackage() {
  int background = -1;
  const char* title = nullptr;
  // A build outside these four returns before any node is touched, and title is therefore set
  // whenever the loop below compares with it. Hemvoll and Oplinde share background 2 and differ
  // only in their title, so _bg needs three entries for four builds.
  switch (AppSetting::BuildApp) {
    case EBuildApp::Pelvane: background = 0, title = "Pelvane"; break;
    case EBuildApp::Faldine: background = 1, title = "Faldine"; break;
    case EBuildApp::Hemvoll: background = 2, title = "Hemvoll"; break;
    case EBuildApp::Oplinde: background = 2, title = "Oplinde"; break;
    default: return;
  }
  // A list that is too short leaves the template's own background in place.
  if (platform::Image* bg = _bgImage.Get(); bg && background < static_cast<int>(_bg.size()))
    bg->SetSpritePath(_bg[static_cast<size_t>(background)]);
  // One title is switched on and the other three off. The string_view compares the characters;
  // comparing the two pointers would not be reliable.
  for (const char* name : {"Pelvane", "Faldine", "Hemvoll", "Oplinde"})
    if (platform::GameObject* node = HostHelper::FindTheChildNode(GetGameObject(), name))
      node->SetActive(std::string_view(name) == title);
}

void UI_IF_Loading::onUpdate() {
  // Progress runs on a scale of 100 while the bar takes a share of 1, so 40 becomes a fill of 0.4
  // and the text "40%".
  const float progress = Flow() ? Flow()->UiProgress() : 0;
  const float fill = progress / 100;
  if (platform::Image* image = _fill.Get()) {
    image->SetFillAmount(fill);
    if (platform::GameObject* ball = _snowBall.Get()) {
      platform::RectTransform& rect = ball->Rect();
      // The width is read from the layout on each call, so the marker follows the bar at whatever
      // size the screen gives it. With a width of 600 and a fill of 0.4 the marker stands at 0.4 *
      // 600 - 50 = 190; its height is kept.
      const float width = Helps::LayoutNow::Size(image->GetGameObject()).x;
      rect.SetAnchoredPosition({fill * width - 50, rect.AnchoredPosition().y});
    }
  }
  if (platform::Text* text = _fillText.Get()) text->SetText(std::to_string(std::lround(progress)) + "%");

  _hintTime += platform::Time::DeltaTime();
  // The index wraps at the end of the list: with five hints, (4 + 1) % 5 leads back to the first.
  if (_hintTime >= kHintSeconds) {
    _hintTime = 0;
    _hint = (_hint + 1) % std::size(kHints);
  }
  // The line is written on each call, so the offline message appears as soon as the flag is set
  // and the current hint returns when it clears. The hints keep rotating underneath meanwhile.
  if (platform::Text* tips = _tips.Get())
    tips->SetText(GL_PlayerData::instance().IsServerUnreachable() ? kOfflineHint : kHints[_hint]);
}

std::string UI_IF_Loading::TipsText() const {
  const platform::Text* tips = _tips.Get();
  return tips ? tips->GetText() : std::string();
}

void UI_IF_Loading::ShowSlider(bool isSlider, bool isLogin, const std::string& loginStr) {
  if (platform::GameObject* slider = _slider.Get()) slider->SetActive(isSlider);
  if (platform::GameObject* login = _login.Get()) login->SetActive(isLogin);
  // An empty string means "leave the login group's contents alone": label, tick and agreement row
  // stay as they are.
  if (loginStr.empty()) return;
  if (platform::Text* text = _loginText.Get()) text->SetText(loginStr);
  if (loginStr == "微信登录") {
    // With its row hidden the player could not tick the box, and OnLogin refuses without the tick,
    // so it is set here. Nothing in this class shows the row again.
    if (platform::Toggle* toggle = _agreeToggle.Get()) toggle->SetIsOn(true);
    if (platform::GameObject* row = _agreement.Get()) row->SetActive(false);
  }
}

// Bar and login group are strict opposites here; the overload with three arguments sets each on
// its own.
void UI_IF_Loading::ShowSlider(bool show) {
  _showSlider = show;
  if (platform::GameObject* slider = _slider.Get()) slider->SetActive(show);
  if (platform::GameObject* login = _login.Get()) login->SetActive(!show);
}

// A missing toggle counts as not agreed, so OnLogin then shows the hint and starts nothing.
bool UI_IF_Loading::IsAgreeToggle() const {
  const platform::Toggle* toggle = _agreeToggle.Get();
  return toggle && toggle->IsOn();
}

void UI_IF_Loading::OnLogin() {
  if (!IsAgreeToggle()) {
    UI_HintMessage::_().ShowMessage(kLoginHint);
    return;
  }
  if (GL_SceneSwitch* flow = Flow()) flow->UI_OnClickWeChat();
}

}  // namespace SUIFW::Diplomats::Game
