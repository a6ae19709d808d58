#pragma once
// The SDK's own short notices (vibration, sharing, reminders, chat groups, the SDK's toasts):
// a pill at the top of the screen on its own canvas above every form, letting touches through.
// One notice at a time, each for a fixed time, in the order they came; each is also logged,
// so headless runs show them too.

#include <deque>
#include <string>

#include "platform/Component.h"

namespace platform {
class CanvasGroup;
class Text;
}  // namespace platform

namespace desktop_sdk {

class NoticeBoard : public platform::Component {
public:
  static constexpr const char* kTemplate = "DesktopSdk/Notice";

  // The board, built under `parent`, showing each notice for `seconds`; null (logged) when its
  // template cannot be built.
  static NoticeBoard* Create(platform::GameObject* parent, float seconds);

  // Queues a notice.
  void Post(std::string text);
  // The notice on screen; "" when none.
  std::string Current() const;
  // Notices waiting behind the current one.
  size_t Waiting() const { return _queue.empty() ? 0 : _queue.size() - 1; }

  void Update(float dt) override;

private:
  void ShowHead();

  float _seconds = 1.6f;
  float _shownFor = 0;
  std::deque<std::string> _queue;
  platform::Text* _text = nullptr;
  platform::CanvasGroup* _group = nullptr;
};

}  // namespace desktop_sdk
