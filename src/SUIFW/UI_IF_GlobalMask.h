#pragma once
// "GlobalMask": a transparent cover over everything that swallows every touch while it is shown.
// The form has no behaviour beyond its settings.

#include "SUIFW/BaseUIForm.h"

namespace SUIFW::Diplomats::Common {

class UI_IF_GlobalMask : public platform::Copyable<UI_IF_GlobalMask, BaseUIForm> {
public:
  void Init() override;
  void Refresh(bool) override {}
  void onUpdate() override {}
};

}  // namespace SUIFW::Diplomats::Common
