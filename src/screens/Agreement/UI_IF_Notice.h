#pragma once
// "Notice": the privacy notice of the first start. It shows the notice text (the build's notice
// document, {0} the product name) with links to the user agreement and the privacy policy, and
// asks the player to agree or decline; when it closes, the start-up flow hears the answer
// (GL_SceneSwitch::SetNotice).
//
// Nodes: "NoticeText" (the text and its links), "_btnSure" (agree), "_btnCancel" (decline).

#include <string>

#include "SUIFW/BaseUIForm.h"

namespace platform {
class Text;
}

namespace SUIFW::Diplomats::Agreement {

class UI_IF_Notice : public platform::Copyable<UI_IF_Notice, BaseUIForm> {
public:
  static constexpr const char* kUserLink = "<用户协议>";
  static constexpr const char* kPrivacyLink = "<隐私协议>";
  // The colour the links are drawn in.
  static constexpr const char* kLinkColor = "#3d9cff";

  void Init() override;
  void Refresh(bool) override {}
  void onUpdate() override {}
  void OnHide() override;

  // A tap on a link of the text.
  void OnLink(const std::string& link);
  // The two buttons: agree (true) or decline, and close.
  void Answer(bool agree);
  bool Agreed() const { return _agree; }

private:
  platform::Weak<platform::Text> _txtNotice;
  bool _agree = false;
};

}  // namespace SUIFW::Diplomats::Agreement
