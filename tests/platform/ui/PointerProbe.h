#pragma once
// Records the pointer events an object receives as "Name:Kind", and helpers that press, move and
// release pointers through injected input, one frame per step.

#include <string>
#include <vector>

#include "platform/input/InputEvents.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiFixture.h"

namespace iqtest {

inline const char* KindName(platform::PointerEventKind k) {
  using K = platform::PointerEventKind;
  switch (k) {
    case K::Enter: return "Enter";
    case K::Exit: return "Exit";
    case K::Down: return "Down";
    case K::Up: return "Up";
    case K::Click: return "Click";
    case K::InitializePotentialDrag: return "InitDrag";
    case K::BeginDrag: return "BeginDrag";
    case K::Drag: return "Drag";
    case K::EndDrag: return "EndDrag";
    case K::Scroll: return "Scroll";
    case K::Select: return "Select";
    case K::Deselect: return "Deselect";
    case K::UpdateSelected: return "UpdateSelected";
  }
  return "?";
}

// Takes the kinds in its mask (all but UpdateSelected by default) and logs them.
class PointerProbe : public platform::Copyable<PointerProbe>, public platform::PointerHandler {
public:
  static constexpr uint32_t kAll = 0x1fffu & ~platform::PointerKindBit(platform::PointerEventKind::UpdateSelected);
  PointerProbe(std::vector<std::string>* log, uint32_t mask = kAll) : _log(log), _mask(mask) {}
  uint32_t HandledPointerKinds() const override { return _mask; }
  void OnPointerEnter(platform::PointerEventData& e) override { Add(platform::PointerEventKind::Enter, e); }
  void OnPointerExit(platform::PointerEventData& e) override { Add(platform::PointerEventKind::Exit, e); }
  void OnPointerDown(platform::PointerEventData& e) override { Add(platform::PointerEventKind::Down, e); }
  void OnPointerUp(platform::PointerEventData& e) override { Add(platform::PointerEventKind::Up, e); }
  void OnPointerClick(platform::PointerEventData& e) override { Add(platform::PointerEventKind::Click, e); }
  void OnInitializePotentialDrag(platform::PointerEventData& e) override {
    Add(platform::PointerEventKind::InitializePotentialDrag, e);
  }
  void OnBeginDrag(platform::PointerEventData& e) override { Add(platform::PointerEventKind::BeginDrag, e); }
  void OnDrag(platform::PointerEventData& e) override { Add(platform::PointerEventKind::Drag, e); }
  void OnEndDrag(platform::PointerEventData& e) override { Add(platform::PointerEventKind::EndDrag, e); }
  void OnScroll(platform::PointerEventData& e) override { Add(platform::PointerEventKind::Scroll, e); }
  void OnSelect(platform::PointerEventData& e) override { Add(platform::PointerEventKind::Select, e); }
  void OnDeselect(platform::PointerEventData& e) override { Add(platform::PointerEventKind::Deselect, e); }
  void OnUpdateSelected(platform::PointerEventData& e) override { Add(platform::PointerEventKind::UpdateSelected, e); }
  platform::PointerEventData last;  // the record of the last event received

private:
  void Add(platform::PointerEventKind k, platform::PointerEventData& e) {
    _log->push_back(GetGameObject()->Name() + ":" + KindName(k));
    last = e;
  }
  std::vector<std::string>* _log;
  uint32_t _mask;
};

// A UI fixture with a fresh event system and pointer helpers (one frame per step).
class PointerFixture : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    platform::EventSystem::Reset();
    canvas = MakeCanvas("Canvas");
  }
  void TearDown() override {
    platform::EventSystem::Reset();
    UiFixture::TearDown();
  }
  // A node with a white image (a raycast target) at `pos` from the canvas centre.
  static platform::GameObject* Box(const std::string& name, platform::GameObject* parent, platform::Vec2 size,
                                   platform::Vec2 pos = {}) {
    platform::GameObject* g = MakeNode(name, parent, size, pos);
    g->AddComponent<platform::Image>();
    return g;
  }
  // The canvas point `offset` from the canvas centre.
  static platform::Vec2 At(platform::Vec2 offset) { return {360 + offset.x, 640 + offset.y}; }
  void Down(platform::Vec2 offset, int id = 1) { Step(platform::InputEvent::Down(At(offset), id)); }
  void Move(platform::Vec2 offset, int id = 1) { Step(platform::InputEvent::Move(At(offset), id)); }
  void Up(platform::Vec2 offset, int id = 1) { Step(platform::InputEvent::Up(At(offset), id)); }
  void Tap(platform::Vec2 offset, int id = 1) {
    Down(offset, id);
    Up(offset, id);
  }
  void Step(platform::InputEvent e) {
    platform::InputEvents::Inject(std::move(e));
    Frames(1);
  }

  platform::GameObject* canvas = nullptr;
  std::vector<std::string> log;
};

}  // namespace iqtest
