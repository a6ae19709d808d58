#pragma once
// What every reusable UI piece offers: click registration with the click sound.

#include <string>

#include "SUIFW/EventTriggerListener.h"

namespace platform {
class Button;
}

namespace SUIFW {

class IUIBase {
public:
  using Handler = EventTriggerListener::VoidDelegate::Handler;
  virtual ~IUIBase() = default;
  // The button's click: `handler`, then the click sound.
  virtual void RigisterButtonObjectEvent(platform::Button* button, Handler handler) = 0;
  // The click of the node named `buttonName` below this piece: `handler`, then the click sound.
  virtual void RigisterButtonObjectEvent(const std::string& buttonName, Handler handler) = 0;
};

}  // namespace SUIFW
