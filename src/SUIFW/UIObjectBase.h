#pragma once
// Base of the reusable pieces inside forms (list rows UI_Obj_*, buttons UI_Btn_*): they find their
// nodes in InitObjectNode and register clicks exactly as forms do, the click sound after the
// handler.

#include "SUIFW/IUIBase.h"
#include "platform/Component.h"

namespace SUIFW {

class UIObjectBase : public platform::Component, public IUIBase {
public:
  void RigisterButtonObjectEvent(platform::Button* button, Handler handler) override;
  void RigisterButtonObjectEvent(const std::string& buttonName, Handler handler) override;
  // Finds the piece's nodes and wires its callbacks.
  virtual void InitObjectNode() = 0;
  // Shows the piece's data again. Nothing by default.
  virtual void Refresh() {}
};

}  // namespace SUIFW
