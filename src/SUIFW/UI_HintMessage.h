#pragma once
// Toasts: short texts shown one at a time in arrival order, each for one second of real time
// (whatever the time scale), above the pop-ups and below the Topside layer. A text already
// waiting in the queue is not queued again; a text equal to the one on screen, with nothing
// else waiting, shows that toast again from its start.
//
//   UI_HintMessage::_().ShowMessage("冷却中，请稍等");
//
// The toast is the template "SUIFW/Prefab/Common/HintMessage", made on first use and kept; its
// clip "HintMessage" plays each time a text comes up. Toasts never fail visibly: without the
// template, texts are still queued and timed, with nothing drawn.

#include <deque>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {
class Animation;
class Canvas;
class GameObject;
class Text;
}  // namespace platform

namespace SUIFW {

class UI_HintMessage : public platform::Component {
public:
  static constexpr const char* MessagePath = "SUIFW/Prefab/Common/HintMessage";

  // The toast, made on first use on an object named "UI_HintMessage" that survives scene loads.
  static UI_HintMessage& _();
  // The toast if it was made (null before the first use).
  static UI_HintMessage* Current();

  // Queues a toast (see the top of this file).
  void ShowMessage(const std::string& data);
  // The same; the parent is not used (the toast always sits with the form manager).
  void ShowMessage(platform::GameObject* parent, const std::string& data);

  // The texts waiting, the one on screen first.
  const std::deque<std::string>& Queue() const { return _dataQueue; }
  // The text the toast shows ("" without a text component).
  std::string ShownText() const;

  void OnDestroy() override;

private:
  void Cache(platform::GameObject* toast);
  void DisplayHead();
  platform::Routine HoldThenNext();

  static inline platform::Weak<UI_HintMessage> _instance;
  std::string _animationName = "HintMessage";
  platform::Weak<platform::Text> _text;
  platform::Weak<platform::Animation> _anim;
  std::vector<platform::Weak<platform::Canvas>> _canvass;
  std::deque<std::string> _dataQueue;
  float _intervalTime = 1;
  platform::RoutineHandle _timer;
};

}  // namespace SUIFW
