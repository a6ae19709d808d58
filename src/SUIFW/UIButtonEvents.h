#pragma once
// Button and pointer registration shared by forms and list items: every click handler is added to
// the object's pointer listener with the click sound chained after it, so the sound plays after
// the handler on every click (and never for a button that is not interactable).

#include <string>

#include "SUIFW/EventTriggerListener.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace SUIFW {

struct UIButtonEvents {
  using Handler = EventTriggerListener::VoidDelegate::Handler;
  using DragHandler = EventTriggerListener::VoidDelegateDrag::Handler;

  // The audio row of the click sound.
  static constexpr int kClickSoundID = 2;

  // Adds `handler` to the click listener of the node named `buttonName` below `root`, then the
  // click sound; logs "~~~找不到UI 界面: NAME" when there is no such node.
  static void RigisterButtonObjectEvent(platform::GameObject* root, const std::string& buttonName, Handler handler);
  // The same for a button (a null button logs the message alone).
  static void RigisterButtonObjectEvent(platform::Button* button, Handler handler);
  // Adds `handler` to `obj`'s click listener, then the click sound.
  static void RigisterButtonEvent(platform::GameObject* obj, Handler handler);
  // Press, release and drag handlers of the named node (no sound), with the same not-found log.
  static void RigisterObjectEventDown(platform::GameObject* root, const std::string& buttonName, Handler handler);
  static void RigisterObjectEventUp(platform::GameObject* root, const std::string& buttonName, Handler handler);
  static void RigisterObjectEventDrag(platform::GameObject* root, const std::string& buttonName, DragHandler handler);

  // Plays the click sound (audio row 2).
  static void PlayClickSound(platform::GameObject* clicked);

private:
  static platform::GameObject* FindNode(platform::GameObject* root, const std::string& name);
};

}  // namespace SUIFW
