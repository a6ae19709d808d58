/*
 * Finds nodes by name below a root and appends handlers to their EventTriggerListener. Both
 * RigisterButtonObjectEvent overloads end in RigisterButtonEvent, which chains the click sound;
 * the press, release and drag variants append to their own lists directly.
 */
#include "SUIFW/UIButtonEvents.h"

#include "SUIFW/HostHelper.h"
#include "media/GL_AudioPlayback.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"

namespace SUIFW {

using platform::GameObject;

namespace {
constexpr const char* kNotFound = "~~~找不到UI 界面: ";
}

GameObject* UIButtonEvents::FindNode(GameObject* root, const std::string& name) {
  GameObject* node = HostHelper::FindTheChildNode(root, name);
  // Logged here, so the callers only skip the registration when they get null.
  if (!node) platform::Log::Error(platform::Cat(kNotFound, name));
  return node;
}

void UIButtonEvents::RigisterButtonObjectEvent(GameObject* root, const std::string& buttonName, Handler handler) {
  if (GameObject* node = FindNode(root, buttonName)) RigisterButtonEvent(node, std::move(handler));
}

void UIButtonEvents::RigisterButtonObjectEvent(platform::Button* button, Handler handler) {
  if (!button) {
    platform::Log::Error(kNotFound);
    return;
  }
  RigisterButtonEvent(button->GetGameObject(), std::move(handler));
}

void UIButtonEvents::RigisterButtonEvent(GameObject* obj, Handler handler) {
  EventTriggerListener* listener = EventTriggerListener::Get(obj);
  if (!listener) return;
  listener->onClick += std::move(handler);
  // Has to be appended second, since this order puts the sound after the handler. Each
  // registration appends its own sound.
  listener->onClick += Handler(&UIButtonEvents::PlayClickSound);
}

void UIButtonEvents::RigisterObjectEventDown(GameObject* root, const std::string& buttonName, Handler handler) {
  if (GameObject* node = FindNode(root, buttonName)) EventTriggerListener::Get(node)->onDown += std::move(handler);
}

void UIButtonEvents::RigisterObjectEventUp(GameObject* root, const std::string& buttonName, Handler handler) {
  if (GameObject* node = FindNode(root, buttonName)) EventTriggerListener::Get(node)->onUp += std::move(handler);
}

void UIButtonEvents::RigisterObjectEventDrag(GameObject* root, const std::string& buttonName, DragHandler handler) {
  if (GameObject* node = FindNode(root, buttonName)) EventTriggerListener::Get(node)->onDrag += std::move(handler);
}

// The clicked object is ignored; the parameter is there so that the function fits Handler and can
// be added to onClick.
void UIButtonEvents::PlayClickSound(GameObject*) { GL_AudioPlayback::instance().Play(kClickSoundID); }

}  // namespace SUIFW
