/*
 * Shows a play-time message in one of two forms, chosen by a flag. InitData stores the minutes and
 * the flag, Refresh turns them into the text, the button label and the button's effect, and the
 * handler from Init acts on the result.
 */
#include "screens/Agreement/UI_IF_TipsPage.h"

#include <vector>

#include "SUIFW/HostHelper.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/Agreement/FormatText.h"

namespace SUIFW::Diplomats::Agreement {

void UI_IF_TipsPage::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Light;
  platform::GameObject* root = GetGameObject();
  _description = platform::Weak<platform::Text>(HostHelper::GetTheChildNodeComponetScripts<platform::Text>(root, "Description"));
  // Looks for "Text" below the button only, so a node of that common name elsewhere in the form is
  // not picked.
  if (platform::GameObject* button = HostHelper::FindTheChildNode(root, "Btn"))
    _buttonText = platform::Weak<platform::Text>(HostHelper::GetTheChildNodeComponetScripts<platform::Text>(button, "Text"));
  RigisterButtonObjectEvent("Btn", [this](platform::GameObject*) {
    // Read at the tap, not when the handler is registered, so one handler serves both forms of the
    // page.
    if (_close) {
      CloseUIForm();
    } else {
      platform::Application::Quit(0);
    }
  });
}

void UI_IF_TipsPage::InitData(const std::any& data) {
  // Types must match exactly: minutes given as a double, or data that is not a list, leave the
  // stored values as they were.
  const auto* args = std::any_cast<std::vector<std::any>>(&data);
  if (!args) return;
  if (!args->empty())
    if (const int* minutes = std::any_cast<int>(&(*args)[0])) _times = *minutes;
  // A missing flag keeps the one from before.
  if (args->size() > 1)
    if (const bool* exit = std::any_cast<bool>(&(*args)[1])) _exit = *exit;
}

void UI_IF_TipsPage::Refresh(bool) {
  _close = _exit;
  // With [45, true] the text says 45 minutes and the button closes the page. With the flag false
  // the limit text uses the fixed "90", not the minutes passed in.
  const std::string text = _exit ? FormatText::Fill(kPlayed, {std::to_string(_times)}) : FormatText::Fill(kLimit, {"90"});
  if (platform::Text* d = _description.Get()) d->SetText(text);
  if (platform::Text* b = _buttonText.Get()) b->SetText(_exit ? "知道了" : "退出游戏");
}

}  // namespace SUIFW::Diplomats::Agreement
