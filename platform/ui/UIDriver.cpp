/*
 * Plays a user's part in tests by injecting input events and running engine frames between them.
 * Install puts the actions into TestDriver's hooks and registers the script verb. Tap and Drag
 * take their aim from TapPoint and ask UIRaycaster what lies on top there before they inject
 * anything; Type relies on the field's focus instead of a point. Real frames run inside these
 * calls, so handlers may already have changed the scene when they return.
 */
#include "platform/ui/UIDriver.h"

#include <map>

#include "platform/base/Cat.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/driver/TestDriver.h"
#include "platform/input/InputEvents.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRaycaster.h"

namespace platform {

namespace {
// The finger the driver taps with; a real player's first finger would be 1 as well.
constexpr int kDriverFinger = 1;

// Climbs from the node through its parents, so a node counts as inside itself.
bool IsInside(const GameObject* node, const GameObject* root) {
  for (const GameObject* g = node; g; g = g->Parent())
    if (g == root) return true;
  return false;
}
}  // namespace

void UIDriver::Install() {
  TestDriver::Hooks& hooks = TestDriver::GetHooks();
  if (!hooks.tap) hooks.tap = [](GameObject& g) { return Tap(g); };
  if (!hooks.drag) hooks.drag = [](GameObject& g, float dx, float dy) { return Drag(g, dx, dy); };
  if (!hooks.type) hooks.type = [](GameObject& g, const std::string& t) { return Type(g, t); };
  if (!hooks.readText) hooks.readText = [](GameObject& g) { return ReadText(g); };
  TestScript::RegisterVerb("open", {1, "open TEMPLATE", [](const ScriptCommand& c) -> Result<void> {
                                      if (!Open(c.args[0])) return Error{Cat("the template '", c.args[0], "' did not build")};
                                      return {};
                                    }});
}

GameObject* UIDriver::Open(const std::string& resourcePath) {
  static std::map<std::string, Weak<GameObject>> opened;
  // Held weakly, so a copy destroyed elsewhere is built anew on the next call. One already marked
  // for destruction counts as gone too.
  Weak<GameObject>& copy = opened[resourcePath];
  if (GameObject* g = copy.Get(); g && !g->IsDestroyRequested()) return g;
  GameObject* g = Templates::Instantiate(resourcePath);
  copy = g;
  return g;
}

bool UIDriver::TapPoint(GameObject& node, float& x, float& y) {
  // Resolved here because the node may have been built or moved since the last layout phase.
  UILayout::ResolveAll();
  const platform::Rect r = node.Rect().WorldRect();
  if (r.width <= 0 || r.height <= 0) return false;
  x = r.Center().x;
  y = r.Center().y;
  return true;
}

bool UIDriver::Tap(GameObject& node) {
  float x = 0, y = 0;
  if (!node.ActiveInHierarchy() || !TapPoint(node, x, y)) return false;
  const Vec2 at{x, y};
  GameObject* hit = UIRaycaster::TopmostAt(at);
  if (!hit) return false;
  // The hit may be a descendant, such as a label on the tapped button. It may also be an ancestor,
  // but only when that ancestor is itself the handler for the click or the press.
  const bool reaches = IsInside(hit, &node) ||
                       (IsInside(&node, hit) && (EventSystem::HandlerFor(hit, PointerEventKind::Click) == hit ||
                                                 EventSystem::HandlerFor(hit, PointerEventKind::Down) == hit));
  if (!reaches) return false;
  InputEvents::Inject(InputEvent::Down(at, kDriverFinger));
  // The press gets a frame of its own, so it is handled before the release arrives.
  Engine::Instance().RunFrames(1);
  InputEvents::Inject(InputEvent::Up(at, kDriverFinger));
  Engine::Instance().RunFrames(1);
  return true;
}

bool UIDriver::Drag(GameObject& node, float dx, float dy) {
  // Steps of a swipe: enough moves for the drag threshold and a speed the scroll view can coast on.
  constexpr int kSteps = 8;
  float x = 0, y = 0;
  if (!node.ActiveInHierarchy() || !TapPoint(node, x, y)) return false;
  const Vec2 from{x, y};
  GameObject* hit = UIRaycaster::TopmostAt(from);
  if (!hit || !IsInside(hit, &node)) return false;
  InputEvents::Inject(InputEvent::Down(from, kDriverFinger));
  Engine::Instance().RunFrames(1);
  for (int i = 1; i <= kSteps; ++i) {
    // Counting from 1 to kSteps makes the last move land on the end point: with dx = 80 the
    // offsets are 10, 20 and so on up to 80.
    const float t = static_cast<float>(i) / kSteps;
    InputEvents::Inject(InputEvent::Move({from.x + dx * t, from.y + dy * t}, kDriverFinger));
    Engine::Instance().RunFrames(1);
  }
  InputEvents::Inject(InputEvent::Up({from.x + dx, from.y + dy}, kDriverFinger));
  Engine::Instance().RunFrames(1);
  return true;
}

bool UIDriver::Type(GameObject& node, const std::string& text) {
  InputField* field = node.GetComponent<InputField>();
  if (!field) field = node.GetComponentInChildren<InputField>();
  if (!field || !field->IsActiveAndEnabled() || !field->IsInteractable()) return false;
  field->ActivateInputField();
  // The text event names no target, so nothing is typed unless this field really took the focus.
  if (!field->IsFocused()) return false;
  InputEvents::Inject(InputEvent::Text(text));
  // The frame has to run before the edit ends, while the field is still focused to receive the
  // text.
  Engine::Instance().RunFrames(1);
  field->DeactivateInputField();
  return true;
}

// An input field on the node wins over any Text. The empty optional means no text component was
// found, which differs from an empty string.
std::optional<std::string> UIDriver::ReadText(GameObject& node) {
  if (InputField* field = node.GetComponent<InputField>()) return field->GetText();
  if (Text* t = node.GetComponent<Text>()) return t->GetText();
  if (Text* t = node.GetComponentInChildren<Text>()) return t->GetText();
  return std::nullopt;
}

}  // namespace platform
