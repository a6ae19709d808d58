/*
 * Turns each frame's input events into press, drag, hover, scroll, selection and back-key events
 * on scene objects. ProcessFrame takes the events in order; HandlePointer finds the object under
 * the pointer and drives UpdateHover, Press, DragStep and Release, which keep their progress in a
 * record per pointer inside one shared State. Delivery goes through Execute for a known object, or
 * ExecuteHierarchy for the nearest ancestor that handles the event. Handlers can destroy objects,
 * so targets are looked up again between dispatches. Install has to run before frames are
 * processed.
 */
#include "platform/ui/EventSystem.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/Time.h"
#include "platform/input/InputEvents.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIRaycaster.h"

namespace platform {

namespace {

// Two taps on the same object within this many real seconds make a double tap.
constexpr double kDoubleTapSeconds = 0.3;

struct PointerState {
  PointerEventData data;
  bool ignored = false;  // pressed while another pointer was down, with multi-touch off
};

struct State {
  bool installed = false;
  std::map<int, PointerState> pointers;
  Weak<GameObject> selected;
  // True while Deselect and Select handlers run, which makes SetSelected refuse nested calls.
  bool selecting = false;
  DelegateList<void()> onBack;
  // How many Back presses to swallow before onBack runs again; cleared at the start of
  // ProcessFrame.
  int backConsumed = 0;
  float dragThreshold = 10;
  // Larger than the drag threshold, so small drags can still click: with the defaults, an object
  // that is both pressed and dragged by 20 units gets its click, but not at 41.
  float clickSlop = 40;
  uint64_t lastFrame = 0;
};

State& S() {
  // Never deleted, so the state stays usable while other statics are destroyed at exit.
  static auto* s = new State();
  return *s;
}

bool IsTouch(int pointerId) { return pointerId != kMousePointerId; }

bool AnyOtherPressed(int pointerId) {
  for (auto& [id, p] : S().pointers)
    if (id != pointerId && p.data.pressed && !p.ignored) return true;
  return false;
}

// [SECTION] Hover

GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->Parent())
    for (GameObject* y = b; y; y = y->Parent())
      if (x == y) return x;
  return nullptr;
}

void RemoveHovered(PointerEventData& data, GameObject* g) {
  // Also drops entries whose object is already gone.
  std::erase_if(data.hovered, [g](const Weak<GameObject>& w) { return w.Get() == g || !w.Get(); });
}

// Exit to what the pointer left, Enter to what it reached, each up to the part of the chain
// both share.
void UpdateHover(PointerEventData& data, GameObject* target) {
  GameObject* old = data.pointerEnter.Get();
  if (!target || !old) {
    // If the entered object was destroyed, its parent chain can't be walked, so this list supplies
    // the ancestors still owed an Exit. It is moved out first so that handlers can't alter the
    // list being looped over.
    auto hovered = std::move(data.hovered);
    data.hovered.clear();
    for (auto& w : hovered) EventSystem::Execute(w.Get(), PointerEventKind::Exit, data);
    data.pointerEnter = nullptr;
    if (!target) return;
    old = nullptr;
  }
  if (old == target) return;
  // Moving from A to B under the same panel sends Exit to A and Enter to B, and nothing to the
  // panel. With no old object the root is null, and Enter goes all the way up.
  GameObject* root = CommonRoot(old, target);
  for (GameObject* g = old; g && g != root; g = g->Parent()) {
    EventSystem::Execute(g, PointerEventKind::Exit, data);
    RemoveHovered(data, g);
  }
  data.pointerEnter = target;
  for (GameObject* g = target; g && g != root; g = g->Parent()) {
    EventSystem::Execute(g, PointerEventKind::Enter, data);
    data.hovered.emplace_back(g);
  }
}

// [SECTION] Press, drag, release

void Press(PointerEventData& data, GameObject* hit) {
  data.pressed = true;
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.used = false;
  data.pressPosition = data.position;

  // Pressing somewhere else drops the selection; a selectable selects itself on press.
  if (EventSystem::HandlerFor(hit, PointerEventKind::Select) != EventSystem::Selected())
    EventSystem::SetSelected(nullptr, data);

  GameObject* pressed = EventSystem::ExecuteHierarchy(hit, PointerEventKind::Down, data);
  // When nothing handles Down, the nearest Click handler counts as pressed, so Release can still
  // match it.
  if (!pressed) pressed = EventSystem::HandlerFor(hit, PointerEventKind::Click);
  const double now = Time::RealTime();
  if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kDoubleTapSeconds) ++data.clickCount;
  else data.clickCount = 1;
  data.clickTime = now;
  data.pointerPress = pressed;
  data.rawPointerPress = hit;
  data.lastPress = pressed;

  // Looked up apart from the pressed object, so a button can take the press while a scrolling
  // parent takes the drag.
  GameObject* drag = EventSystem::HandlerFor(hit, PointerEventKind::Drag);
  data.pointerDrag = drag;
  if (drag) EventSystem::Execute(drag, PointerEventKind::InitializePotentialDrag, data);
}

void DragStep(PointerEventData& data) {
  State& s = S();
  // Only a new press restores eligibility, so coming back within the slop does not bring the click
  // back.
  if ((data.position - data.pressPosition).Magnitude() > s.clickSlop) data.eligibleForClick = false;
  GameObject* drag = data.pointerDrag.Get();
  if (!drag) return;
  // Measured from the press position, not per move, so slow movement adds up; exactly the
  // threshold is enough.
  if (!data.dragging && (data.position - data.pressPosition).Magnitude() >= s.dragThreshold) {
    EventSystem::Execute(drag, PointerEventKind::BeginDrag, data);
    data.dragging = true;
  }
  if (!data.dragging) return;
  // Another object took the drag: the press is over for the pressed one.
  if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != drag) {
    EventSystem::Execute(pressed, PointerEventKind::Up, data);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // Fetched again because the BeginDrag or Up handlers may have destroyed the object.
  if (GameObject* d = data.pointerDrag.Get()) EventSystem::Execute(d, PointerEventKind::Drag, data);
}

void Release(PointerEventData& data, GameObject* hit) {
  GameObject* pressed = data.pointerPress.Get();
  EventSystem::Execute(pressed, PointerEventKind::Up, data);
  GameObject* clickHandler = EventSystem::HandlerFor(hit, PointerEventKind::Click);
  // Compares handlers, not the raw hits, so pressing a button's label and releasing on its icon
  // still clicks. If a child took Down without handling Click, its parent gets no click. The last
  // test catches an object destroyed by its Up handler.
  if (pressed && pressed == clickHandler && data.eligibleForClick && data.pointerPress.Get())
    EventSystem::Execute(pressed, PointerEventKind::Click, data);
  if (data.dragging)
    if (GameObject* drag = data.pointerDrag.Get()) EventSystem::Execute(drag, PointerEventKind::EndDrag, data);
  // Cleared last, so the Up, Click and EndDrag handlers still see the press data.
  data.pressed = false;
  data.eligibleForClick = false;
  data.dragging = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
}

// [SECTION] One input event

void HandlePointer(const InputEvent& e) {
  State& s = S();
  const bool isNew = s.pointers.find(e.pointerId) == s.pointers.end();
  // A finger exists from its press to its release; stray moves or releases of others are noise.
  if (isNew && IsTouch(e.pointerId) && e.type != InputEventType::PointerDown) return;
  PointerState& p = s.pointers[e.pointerId];
  PointerEventData& data = p.data;
  data.pointerId = e.pointerId;
  data.button = e.button;
  // Starts the record where the event is, so the first delta is zero and not a jump from the
  // origin.
  if (isNew) data.position = e.position;

  switch (e.type) {
    case InputEventType::PointerDown: {
      if (e.button != 0 || data.pressed) return;
      p.ignored = !Engine::Instance().MultiTouchEnabled() && AnyOtherPressed(e.pointerId);
      if (p.ignored) {
        // The record stays until this pointer's release, so its moves are dropped even after the
        // other finger lifts.
        data.pressed = true;
        return;
      }
      data.delta = e.position - data.position;
      data.position = e.position;
      GameObject* hit = UIRaycaster::TopmostAt(e.position);
      UpdateHover(data, hit);
      Press(data, hit);
      return;
    }
    case InputEventType::PointerMove: {
      if (p.ignored) return;
      data.delta = e.position - data.position;
      data.position = e.position;
      // A finger has no hover of its own; only a mouse tracks hover while not pressed.
      if (!data.pressed && IsTouch(e.pointerId)) return;
      UpdateHover(data, UIRaycaster::TopmostAt(e.position));
      if (data.pressed) DragStep(data);
      return;
    }
    case InputEventType::PointerUp: {
      if (e.button != 0) return;
      if (p.ignored) {
        s.pointers.erase(e.pointerId);
        return;
      }
      if (!data.pressed) return;
      data.delta = e.position - data.position;
      data.position = e.position;
      // Movement that arrives only with the release still counts: down at x 0 and up at x 50 drags
      // and, with the default slop, does not click.
      if (data.delta.x != 0 || data.delta.y != 0) DragStep(data);
      GameObject* hit = UIRaycaster::TopmostAt(e.position);
      Release(data, hit);
      if (IsTouch(e.pointerId)) {
        // A lifted finger is over nothing, so what it entered gets Exit before the record is
        // erased.
        UpdateHover(data, nullptr);
        s.pointers.erase(e.pointerId);
      } else {
        UpdateHover(data, hit);
      }
      return;
    }
    default: return;
  }
}

void HandleScroll(const InputEvent& e) {
  PointerEventData data;
  // Works on a copy, so handlers see the mouse's hover state but can't change its record.
  if (const PointerEventData* mouse = EventSystem::PointerData(kMousePointerId)) data = *mouse;
  data.position = e.position;
  data.scrollDelta = e.delta;
  EventSystem::ExecuteHierarchy(UIRaycaster::TopmostAt(e.position), PointerEventKind::Scroll, data);
}

}  // namespace

// [SECTION] Running

void EventSystem::Install() {
  State& s = S();
  UIDriver::Install();
  if (s.installed) return;
  s.installed = true;
  Engine::Instance().AddHook(FramePhase::Pointer, "EventSystem", [] { ProcessFrame(); }, true);
}

bool EventSystem::Installed() { return S().installed; }

// Drops all state without sending Exit, Up or Deselect. The installed flag is kept, so a later
// Install does not add a second hook.
void EventSystem::Reset() {
  State& s = S();
  s.pointers.clear();
  s.selected = nullptr;
  s.selecting = false;
  s.onBack.RemoveAll();
  s.backConsumed = 0;
  s.dragThreshold = 10;
  s.clickSlop = 40;
  s.lastFrame = 0;
}

void EventSystem::ProcessFrame() {
  State& s = S();
  const uint64_t frame = Time::FrameCount();
  if (frame < s.lastFrame) Reset();  // the engine was reset (tests)
  s.lastFrame = frame;
  // Cleared before the selected object's update, so a handler there can consume a Back key from
  // this same frame.
  s.backConsumed = 0;

  if (GameObject* sel = s.selected.Get(); sel && sel->ActiveInHierarchy()) {
    PointerEventData blank;
    Execute(sel, PointerEventKind::UpdateSelected, blank);
  }
  for (const InputEvent& e : InputEvents::Frame()) {
    switch (e.type) {
      case InputEventType::PointerDown:
      case InputEventType::PointerUp:
      case InputEventType::PointerMove: HandlePointer(e); break;
      case InputEventType::Scroll: HandleScroll(e); break;
      case InputEventType::KeyDown:
        if (e.key != InputKey::Back) break;
        // Each ConsumeBack swallows one press: with one call and two presses, the second still
        // reaches onBack.
        if (s.backConsumed > 0) --s.backConsumed;
        else s.onBack.Invoke();
        break;
      default: break;
    }
  }
}

// [SECTION] Selection

GameObject* EventSystem::Selected() { return S().selected.Get(); }

void EventSystem::SetSelected(GameObject* obj) {
  PointerEventData blank;
  SetSelected(obj, blank);
}

void EventSystem::SetSelected(GameObject* obj, PointerEventData& data) {
  State& s = S();
  if (s.selecting) {
    Log::Error(Cat("EventSystem: selecting '", obj ? obj->Name() : std::string("nothing"),
                   "' from inside a Select or Deselect handler is ignored; select later in the frame"));
    return;
  }
  GameObject* old = s.selected.Get();
  if (old == obj) return;
  s.selecting = true;
  // Stored before the handlers run, so Selected already gives the new object inside Deselect.
  s.selected = obj;
  Execute(old, PointerEventKind::Deselect, data);
  Execute(obj, PointerEventKind::Select, data);
  s.selecting = false;
}

// [SECTION] Back key

DelegateList<void()>& EventSystem::OnBack() { return S().onBack; }
void EventSystem::ConsumeBack() { ++S().backConsumed; }

// [SECTION] Tuning

float EventSystem::DragThreshold() { return S().dragThreshold; }
// Negative values become 0, at which the first processed move of a held pointer starts a drag.
void EventSystem::SetDragThreshold(float units) { S().dragThreshold = units > 0 ? units : 0; }
float EventSystem::ClickSlop() { return S().clickSlop; }
void EventSystem::SetClickSlop(float units) { S().clickSlop = units > 0 ? units : 0; }

// [SECTION] Queries and dispatch

const PointerEventData* EventSystem::PointerData(int pointerId) {
  auto& pointers = S().pointers;
  auto it = pointers.find(pointerId);
  // Points into the map, so it is valid only until the record is erased, which for a finger is at
  // release.
  return it == pointers.end() ? nullptr : &it->second.data;
}

// Answers from the last processed pointer events without a new raycast, so UI appearing under a
// still pointer is not counted yet.
bool EventSystem::IsPointerOverUI() {
  for (auto& [id, p] : S().pointers)
    if (!p.ignored && p.data.pointerEnter.Get()) return true;
  return false;
}

namespace {
bool HasHandler(const GameObject* g, PointerEventKind kind) {
  for (auto& c : g->Components()) {
    if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->Handles(kind)) return true;
  }
  return false;
}
}  // namespace

GameObject* EventSystem::HandlerFor(GameObject* start, PointerEventKind kind) {
  // Starts with the object itself, and a null start gives null.
  for (GameObject* g = start; g; g = g->Parent())
    if (!g->IsDestroyRequested() && HasHandler(g, kind)) return g;
  return nullptr;
}

bool EventSystem::Execute(GameObject* target, PointerEventKind kind, PointerEventData& data) {
  if (!target || target->IsDestroyRequested()) return false;
  // Listed first: a handler may add or remove components of its object.
  std::vector<std::pair<Weak<Component>, PointerHandler*>> handlers;
  for (auto& c : target->Components()) {
    if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->Handles(kind)) handlers.emplace_back(c.get(), h);
  }
  // The raw handler pointer is used only while its weak reference still resolves, so a component
  // removed by an earlier handler is skipped.
  for (auto& [component, handler] : handlers)
    if (Component* c = component.Get(); c && !c->IsDestroyRequested()) handler->Dispatch(kind, data);
  return !handlers.empty();
}

GameObject* EventSystem::ExecuteHierarchy(GameObject* start, PointerEventKind kind, PointerEventData& data) {
  // Only the nearest handling object gets the event; it does not travel further up.
  GameObject* target = HandlerFor(start, kind);
  if (target) Execute(target, kind, data);
  return target;
}

}  // namespace platform
