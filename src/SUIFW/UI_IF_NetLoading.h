#pragma once
// "NetLoading": covers the screen while a server reply is awaited, so nothing can be pressed
// twice. Opened when a request starts and closed when its reply (or failure) arrives. Its spinner
// turns by the template's own clip; the form has no behaviour beyond its settings.

#include "SUIFW/BaseUIForm.h"

namespace SUIFW::Diplomats::Common {

class UI_IF_NetLoading : public platform::Copyable<UI_IF_NetLoading, BaseUIForm> {
public:
  void Init() override;
  void Refresh(bool) override {}
  void onUpdate() override {}
};

}  // namespace SUIFW::Diplomats::Common
