/*
 * Takes a name and an identity number, has the number checked on the device and shows the page
 * that fits the outcome. InitData stores the opening message and Refresh reads it, so the data has
 * to arrive first. The check button runs CheckPlayer, which ends in ShowPage either directly or
 * through ShowFail. Once the form hides, the action from the message runs.
 */
#include "screens/Agreement/UI_IF_Check.h"

#include "SUIFW/HostHelper.h"
#include "SUIFW/UI_HintMessage.h"
#include "config/DDebug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/base/Utf8.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "save/GL_CoreData.h"
#include "save/GL_Time.h"
#include "screens/Agreement/ResidentIdCheck.h"

namespace SUIFW::Diplomats::Agreement {

namespace {

// Init and ShowPage both take node names from here, so the two agree. UnCheck leaves the switch
// and gets the last return, as would a value outside the enum.
const char* PageName(CheckState state) {
  switch (state) {
    case CheckState::Finish: return "Finish_Frame";
    case CheckState::Fail: return "Fail_Frame";
    case CheckState::Nonage: return "Nonage_Frame";
    case CheckState::Tips: return "Tips_Frame";
    case CheckState::UnCheck: break;
  }
  return "Check_Frame";
}

}  // namespace

void UI_IF_Check::Init() {
  CurrentUIType().UIForms_Type = UIFormType::Normal;
  CurrentUIType().UIForms_ShowMode = UIFormShowMode::Normal;
  CurrentUIType().UIForm_LucencyType = UIFormLucenyType::Lucency;
  platform::GameObject* root = GetGameObject();
  _name = platform::Weak<platform::InputField>(HostHelper::GetTheChildNodeComponetScripts<platform::InputField>(root, "Input_Name"));
  _id = platform::Weak<platform::InputField>(HostHelper::GetTheChildNodeComponetScripts<platform::InputField>(root, "Input_ID"));
  _failReason = platform::Weak<platform::Text>(HostHelper::GetTheChildNodeComponetScripts<platform::Text>(root, "FailReason"));
  // Sets the active flag of all five pages, whatever the template had saved. ShowPage relies on
  // this, because it hides only the page named by _page.
  for (CheckState s : {CheckState::UnCheck, CheckState::Finish, CheckState::Fail, CheckState::Nonage, CheckState::Tips})
    if (platform::GameObject* page = HostHelper::FindTheChildNode(root, PageName(s))) page->SetActive(s == _page);
  RigisterButtonObjectEvent("CheckIn", [this](platform::GameObject*) { CheckPlayer(); });
  RigisterButtonObjectEvent("BtnCheck", [this](platform::GameObject*) { ShowPage(CheckState::UnCheck); });
  RigisterButtonObjectEvent("BtnOut", [](platform::GameObject*) { platform::Application::Quit(0); });
  // Two pages have a button called BtnClose, so the frame name in front tells them apart.
  RigisterButtonObjectEvent("Finish_Frame/BtnClose", [this](platform::GameObject*) { CloseUIForm(); });
  RigisterButtonObjectEvent("Nonage_Frame/BtnClose", [this](platform::GameObject*) { CloseUIForm(); });
}

void UI_IF_Check::InitData(const std::any& data) {
  // The pointer form of any_cast gives null for empty data or another type, and the form then
  // opens with a default CheckMessage.
  const auto* message = std::any_cast<CheckMessage>(&data);
  _checkMessage = message ? *message : CheckMessage{};
  _action = _checkMessage._action;
}

void UI_IF_Check::Refresh(bool) {
  // A name and a number are the player's own: the form keeps them no longer than one check.
  for (const auto& input : {_name, _id})
    if (platform::InputField* field = input.Get()) field->SetText("");
  ShowPage(_checkMessage.State);
}

// Hiding comes before showing so that going from a page to itself, as with two failures in a row,
// still ends with the page visible.
void UI_IF_Check::ShowPage(CheckState state) {
  if (platform::GameObject* shown = HostHelper::FindTheChildNode(GetGameObject(), PageName(_page))) shown->SetActive(false);
  _page = state;
  if (platform::GameObject* page = HostHelper::FindTheChildNode(GetGameObject(), PageName(state))) page->SetActive(true);
  // Also applies when the form is opened directly on this page. No other state touches the two
  // flags, so an adult outcome does not clear them.
  if (state == CheckState::Nonage) {
    GL_CoreData::instance().SetNonage(true);
    GL_CoreData::instance().SetAnti(true);
  }
}

void UI_IF_Check::ShowFail(const std::string& reason) {
  if (platform::Text* text = _failReason.Get()) text->SetText(reason);
  ShowPage(CheckState::Fail);
}

void UI_IF_Check::CheckPlayer() {
  const std::string name = _name.Get() ? _name.Get()->GetText() : std::string();
  const std::string id = _id.Get() ? _id.Get()->GetText() : std::string();
  // The name is measured in decoded characters and the number in bytes: "李明" is 6 bytes but 2
  // characters and passes, while "李" is refused. Digits and X take one byte each, so a valid
  // number has size 18.
  if (platform::Utf8::Decode(name).size() < 2 || id.size() != 18) {
    ShowFail(kIncomplete);
    return;
  }
  // Today's date goes in because the same number can mean a minor now and an adult later.
  ResidentIdCheck::Result result = ResidentIdCheck::Validate(id, GL_Time::Now(DateTimeKind::Local));
  // Only the outcome: the region, birthday and sex are the player's own.
  DDebug::LogError("~~~实名校验：", result.Valid() ? (result.outcome == ResidentIdCheck::Outcome::Adult ? "成年" : "未成年")
                                                 : result.text.empty() ? "格式不符" : result.text);
  switch (result.outcome) {
    case ResidentIdCheck::Outcome::Format: ShowFail(kBadFormat); break;
    case ResidentIdCheck::Outcome::Region:
    case ResidentIdCheck::Outcome::Birthday:
    case ResidentIdCheck::Outcome::CheckDigit: ShowFail("身份证号码有误（" + result.text + "），请核对后重新填写"); break;
    case ResidentIdCheck::Outcome::Adult: ShowPage(CheckState::Finish); break;
    case ResidentIdCheck::Outcome::Minor: ShowPage(CheckState::Nonage); break;
  }
}

bool UI_IF_Check::Check() {
  UI_HintMessage::_().ShowMessage("请正确信息");
  return false;
}

void UI_IF_Check::OnHide() {
  BaseUIForm::OnHide();
  // The action is moved out and the member emptied before the call, so hiding again runs nothing,
  // and an action that opens this form anew does not have its new callback wiped afterwards.
  std::function<void()> action = std::move(_action);
  _action = nullptr;
  if (action) action();
}

}  // namespace SUIFW::Diplomats::Agreement
