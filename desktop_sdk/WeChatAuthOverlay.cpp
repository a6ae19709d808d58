/*
 * Shows a login sheet and passes the player's choice to the caller's callback once. Show builds
 * the template, attaches the component and stores the callback before wiring the buttons, and both
 * buttons end in Respond, which closes the sheet and then calls back.
 */
#include "desktop_sdk/WeChatAuthOverlay.h"

#include <utility>

#include "desktop_sdk/SdkView.h"
#include "platform/GameObject.h"
#include "platform/base/Utf8.h"
#include "platform/ui/Button.h"

namespace desktop_sdk {

WeChatAuthOverlay* WeChatAuthOverlay::Show(platform::GameObject* parent, const std::string& appName,
                                           const std::string& nickname, Answer answer) {
  platform::GameObject* root = SdkView::Build(kTemplate, parent);
  if (!root) return nullptr;
  WeChatAuthOverlay* sheet = root->AddComponent<WeChatAuthOverlay>();
  sheet->_answer = std::move(answer);
  sheet->Wire(appName, nickname);
  return sheet;
}

void WeChatAuthOverlay::Wire(const std::string& appName, const std::string& nickname) {
  platform::GameObject* root = GetGameObject();
  SdkView::SetText(root, "SdkWeChatTitle", appName + " 申请使用");
  SdkView::SetText(root, "SdkWeChatNickname", nickname);
  // The avatar shows the nickname's first character, as a chat app does without a picture.
  std::string initial;
  // An empty nickname skips the decoding and leaves the avatar blank. Utf8::Next reads a whole
  // character, so "微信玩家" gives "微" and not its first byte.
  if (!nickname.empty()) {
    size_t pos = 0;
    platform::Utf8::Append(initial, platform::Utf8::Next(nickname, pos));
  }
  SdkView::SetText(root, "SdkWeChatInitial", initial);
  if (auto* allow = SdkView::Get<platform::Button>(root, "SdkWeChatAllow"))
    allow->OnClick() += [this] { Respond(true); };
  if (auto* deny = SdkView::Get<platform::Button>(root, "SdkWeChatDeny")) deny->OnClick() += [this] { Respond(false); };
}

bool WeChatAuthOverlay::Respond(bool allowed) {
  // A second click, or a click after a direct call, stops here, so the callback cannot run twice.
  if (_answered) return false;
  _answered = true;
  platform::GameObject::Destroy(GetGameObject());
  // Taken first: the answer may open another sheet.
  auto answer = std::move(_answer);
  _answer = nullptr;
  if (answer) answer(allowed);
  return true;
}

}  // namespace desktop_sdk
