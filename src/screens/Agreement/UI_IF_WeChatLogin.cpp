/*
 * Offers the WeChat login and hands the caller's action on to WeChatBinding. InitData stores the
 * action, and only the confirm button uses it; closing the form leaves it unrun.
 */
#include "screens/Agreement/UI_IF_WeChatLogin.h"

#include "screens/Agreement/WeChatBinding.h"
#include "sdk/GL_AD_Logic.h"

namespace SUIFW::Diplomats::Agreement {

void UI_IF_WeChatLogin::Init() {
  CurrentUIType().UIForms_Type = UIFormType::PopUp;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Light;
  // The exchange empties the member as it passes the action on, so a second tap could not hand
  // over the same action again.
  RigisterButtonObjectEvent("BtnSure", [this](platform::GameObject*) {
    // The action runs after the form has gone: the login outlives it.
    WeChatBinding::Start(std::exchange(_callback, nullptr));
    CloseUIForm();
  });
  RigisterButtonObjectEvent("BtnClose", [this](platform::GameObject*) { CloseUIForm(); });
  RigisterButtonObjectEvent("UserAgree", [](platform::GameObject*) { GL_AD_Logic::instance().Open_TermsOfUse(); });
  RigisterButtonObjectEvent("PrivacyAgree", [](platform::GameObject*) { GL_AD_Logic::instance().Open_Privacy(); });
}

void UI_IF_WeChatLogin::InitData(const std::any& data) {
  const auto* action = std::any_cast<std::function<void()>>(&data);
  // Assigned at each opening, so an action left from an earlier one is dropped when none is given.
  _callback = action ? *action : nullptr;
}

}  // namespace SUIFW::Diplomats::Agreement
