#pragma once
// "Check": the real-name registration of the first start, when the build or the server asks for
// it. The player gives a name and an 18-digit resident identity number; the number is checked on
// the device (ResidentIdCheck) and tells adults and minors apart. A minor is marked in the save
// record (nonage, and the play-time counter on). The form is opened with a CheckMessage; its
// action runs once the form has closed. Neither the name nor the number is kept or logged.
//
// Pages (one shown at a time): "Check_Frame" (inputs "Input_Name" and "Input_ID", button
// "CheckIn"), "Fail_Frame" (text "FailReason", buttons "BtnCheck" and "BtnOut"), "Tips_Frame",
// "Finish_Frame" and "Nonage_Frame" (each with "BtnClose").

#include <functional>
#include <string>

#include "SUIFW/BaseUIForm.h"
#include "screens/Agreement/CheckMessage.h"

namespace platform {
class InputField;
class Text;
}  // namespace platform

namespace SUIFW::Diplomats::Agreement {

class UI_IF_Check : public platform::Copyable<UI_IF_Check, BaseUIForm> {
public:
  // What the fail page says for each way a number is refused.
  static constexpr const char* kIncomplete = "请填写真实姓名和18位身份证号码";
  static constexpr const char* kBadFormat = "身份证号码应为17位数字加1位数字或X";

  void Init() override;
  void InitData(const std::any& data) override;
  void Refresh(bool) override;
  void onUpdate() override {}
  void OnHide() override;

  // The "CheckIn" button: checks the inputs and shows the page of the outcome.
  void CheckPlayer();
  // Shows one page (hiding the one shown before); Nonage also marks the player a minor.
  void ShowPage(CheckState state);
  CheckState Page() const { return _page; }
  // No caller: toasts "请正确信息" and refuses.
  bool Check();

private:
  void ShowFail(const std::string& reason);

  CheckMessage _checkMessage;
  std::function<void()> _action;
  CheckState _page = CheckState::UnCheck;
  platform::Weak<platform::InputField> _name;
  platform::Weak<platform::InputField> _id;
  platform::Weak<platform::Text> _failReason;
};

}  // namespace SUIFW::Diplomats::Agreement
