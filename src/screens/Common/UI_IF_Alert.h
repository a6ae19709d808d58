#pragma once
// "Alert": a message the player must read before the game goes on, with one button. It is
// opened with [title (string), message (string), action run once when the form has closed]; a
// missing title reads "提示". A blocked account uses it to say why before the game ends.
//
//   UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_Alert,
//                                   std::vector<std::any>{std::string("账号异常"), text, quit});

#include <functional>
#include <string>

#include "SUIFW/BaseUIForm.h"

namespace platform {
class Text;
}

namespace SUIFW::Diplomats::Common {

class UI_IF_Alert : public platform::Copyable<UI_IF_Alert, BaseUIForm> {
public:
  void Init() override;
  void InitData(const std::any& data) override;
  void Refresh(bool) override;
  void onUpdate() override {}
  void OnHide() override;

private:
  platform::Weak<platform::Text> _title;
  platform::Weak<platform::Text> _message;
  std::string _titleText;
  std::string _messageText;
  std::function<void()> _action;
};

}  // namespace SUIFW::Diplomats::Common
