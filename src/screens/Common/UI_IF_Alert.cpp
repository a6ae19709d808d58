/*
 * Shows a title and a message with one button, then runs an optional action once the form is
 * hidden. InitData unpacks the list into members, Refresh writes them to the nodes, and OnHide
 * uses up the action.
 */
#include "screens/Common/UI_IF_Alert.h"

#include <vector>

#include "SUIFW/HostHelper.h"
#include "platform/ui/Text.h"

namespace SUIFW::Diplomats::Common {

void UI_IF_Alert::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Dark;
  _title = platform::Weak<platform::Text>(HostHelper::GetTheChildNodeComponetScripts<platform::Text>(GetGameObject(), "Title"));
  _message =
      platform::Weak<platform::Text>(HostHelper::GetTheChildNodeComponetScripts<platform::Text>(GetGameObject(), "Message"));
  RigisterButtonObjectEvent("BtnOk", [this](platform::GameObject*) { CloseUIForm(); });
}

void UI_IF_Alert::InitData(const std::any& data) {
  const auto* args = std::any_cast<std::vector<std::any>>(&data);
  // Gives an empty string when the list is missing, too short or holds another type. The slot must
  // be a std::string: a plain literal stored in the std::any is a const char* and would read as
  // empty.
  auto text = [args](size_t i) -> std::string {
    const std::string* s = args && i < args->size() ? std::any_cast<std::string>(&(*args)[i]) : nullptr;
    return s ? *s : std::string();
  };
  _titleText = text(0).empty() ? "提示" : text(0);
  _messageText = text(1);
  const auto* action = args && args->size() > 2 ? std::any_cast<std::function<void()>>(&(*args)[2]) : nullptr;
  _action = action ? *action : nullptr;
}

void UI_IF_Alert::Refresh(bool) {
  // Opened without a message, the template's own texts stay.
  if (_messageText.empty()) return;
  if (platform::Text* t = _title.Get()) t->SetText(_titleText);
  if (platform::Text* t = _message.Get()) t->SetText(_messageText);
}

void UI_IF_Alert::OnHide() {
  BaseUIForm::OnHide();
  // Emptied before the call, so a repeated hide runs nothing and an action that reopens the alert
  // can set a new one.
  std::function<void()> action = std::move(_action);
  _action = nullptr;
  if (action) action();
}

}  // namespace SUIFW::Diplomats::Common
