#pragma once
// "WeChatLogin": asks a guest to bind the account to WeChat before a reward or a withdrawal that
// needs it. Opened with an optional action, run once the binding has succeeded.
//
// Nodes: "BtnSure" (log in with WeChat; the form closes), "BtnClose", "UserAgree",
// "PrivacyAgree".

#include <functional>

#include "SUIFW/BaseUIForm.h"

namespace SUIFW::Diplomats::Agreement {

class UI_IF_WeChatLogin : public platform::Copyable<UI_IF_WeChatLogin, BaseUIForm> {
public:
  void Init() override;
  void InitData(const std::any& data) override;
  void Refresh(bool) override {}
  void onUpdate() override {}

private:
  std::function<void()> _callback;
};

}  // namespace SUIFW::Diplomats::Agreement
