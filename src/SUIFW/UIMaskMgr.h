#pragma once
// The one modal mask: the full-screen black image "_UIMaskPanel" among the pop-ups, kept right
// under the topmost pop-up that asked for it and faded to its alpha (Lucency 0, Dark 0.7, Light
// 0.5). A Pentrate pop-up hides the mask instead. When a masked pop-up closes while another
// opened one still wants a mask, the mask snaps to 0.7 and moves under that one; otherwise it
// fades out. A close never touches a mask another pop-up is still fading in.
// Sorting: the mask's canvas takes 500 + 10 x its place among the pop-ups, just under the pop-up
// placed after it (a pop-up's order is 500 + 10 x its place).
//
// Only the form manager and BaseUIForm call it.

#include <string>

#include "SUIFW/UIBaseState.h"
#include "SUIFW/UIFormLucenyType.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {
class Canvas;
class GameObject;
class Image;
}  // namespace platform

namespace SUIFW {

class BaseUIForm;

class UIMaskMgr : public platform::Component {
public:
  // The manager, made on first call on a new object "UIMaskMgr".
  static UIMaskMgr& GetInstance();
  static UIMaskMgr* Current();

  // Finds the canvas, moves this object under "_ScriptMgr", finds the mask panel and its canvas
  // and records the UI camera's depth.
  void Init();

  // Puts the mask behind `goDisplayUIForms` and fades it to the alpha of `lucenyType` over `time`
  // seconds (Pentrate: hides an active mask at once). Raises the UI camera's depth by 100.
  void SetMaskWindow(platform::GameObject* goDisplayUIForms, float time, UIFormLucenyType lucenyType);
  // The pop-up `own` closes: moves the mask under another opened masked pop-up at alpha 0.7, or
  // fades it out over `time` and then sets the panel's activity to `b`. Does nothing while the
  // mask of another pop-up fades in. Puts the UI camera's depth back.
  void CancelMaskWindow(float time, bool b, const BaseUIForm* own);
  // The mask canvas's sorting order: 500 + 10 x its sibling index.
  void RefreshCanvas();
  // The mask panel's index among its siblings (-1 without a panel).
  int GetSiblingIndex() const;

  // [SECTION] State (for the developer panel and tests)

  UIBaseState MaskState() const { return _maskState; }
  platform::GameObject* MaskPanel() const { return _goMaskPanel.Get(); }
  // The mask's colour now (transparent without a panel).
  platform::Color MaskColor() const;
  // The name of the form object that last asked for the mask.
  const std::string& OwnUIName() const { return _ownUIName; }
  bool IsFading() const { return _fade.IsRunning(); }

  void OnDestroy() override;

private:
  platform::Image* MaskImage() const;
  void SetMaskColor(platform::Color color);
  void StopFade();
  platform::Routine OpenFade(platform::Color target, float time);
  platform::Routine CloseFade(float time, bool active);
  void SetCameraDepth(float depth);
  float CameraDepth() const;

  static inline platform::Weak<UIMaskMgr> _Instance;
  platform::Weak<platform::GameObject> _goCanvasRoot;
  platform::Weak<platform::GameObject> _traUIScriptsNode;
  platform::Weak<platform::GameObject> _goTopPanel;
  platform::Weak<platform::GameObject> _goMaskPanel;
  platform::Weak<platform::Canvas> _goMaskCanvas;
  float _originalUICameralDepth = 0;
  std::string _ownUIName;
  UIBaseState _maskState = UIBaseState::None;
  platform::RoutineHandle _fade;
};

}  // namespace SUIFW
