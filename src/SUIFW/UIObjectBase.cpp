/*
 * Both overloads hand the handler to UIButtonEvents; the one taking a name also passes this
 * piece's own object along with it.
 */
#include "SUIFW/UIObjectBase.h"

#include "SUIFW/UIButtonEvents.h"

namespace SUIFW {

void UIObjectBase::RigisterButtonObjectEvent(platform::Button* button, Handler handler) {
  UIButtonEvents::RigisterButtonObjectEvent(button, std::move(handler));
}

void UIObjectBase::RigisterButtonObjectEvent(const std::string& buttonName, Handler handler) {
  UIButtonEvents::RigisterButtonObjectEvent(GetGameObject(), buttonName, std::move(handler));
}

}  // namespace SUIFW
