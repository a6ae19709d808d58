#pragma once
// The components one engine system advances each frame in one phase, in the order they were
// enabled. Components add themselves in OnEnable and remove themselves in OnDisable.

#include <vector>

#include "platform/Object.h"
#include "platform/anim/SystemHook.h"

namespace platform {

template <class T>
class FrameList {
public:
  using Tick = void (*)(T&);
  FrameList(FramePhase phase, const char* name, Tick tick) : _phase(phase), _name(name), _tick(tick) {}
  FrameList(const FrameList&) = delete;
  FrameList& operator=(const FrameList&) = delete;

  // Starts advancing `c` every frame (once, however often it is added).
  void Add(T* c) {
    if (_hook.Ensure(_phase, _name, [this] { Run(); })) _items.clear();
    for (auto& w : _items)
      if (w.GetUnchecked() == c && w.Get()) return;
    _items.emplace_back(c);
  }
  // Stops advancing `c`.
  void Remove(T* c) {
    for (auto& w : _items)
      if (w.GetUnchecked() == c) w.Reset();
  }
  // Number of components being advanced (for tests).
  size_t Count() const {
    size_t n = 0;
    for (auto& w : _items) n += w.Get() ? 1 : 0;
    return n;
  }

private:
  void Run() {
    // Indexes, not iterators: a tick may enable or disable other components.
    for (size_t i = 0; i < _items.size(); ++i) {
      T* c = _items[i].Get();
      if (c && !c->IsDestroyRequested()) _tick(*c);
    }
    std::erase_if(_items, [](const Weak<T>& w) { return !w.Get(); });
  }

  FramePhase _phase;
  const char* _name;
  Tick _tick;
  SystemHook _hook;
  std::vector<Weak<T>> _items;
};

}  // namespace platform
