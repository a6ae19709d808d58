#pragma once
// An ordered list of handlers for one event of a component (a button's click, a toggle's value,
// an input field's end of edit). Handlers run in the order they were added; a handler may add or
// remove handlers while the list runs, which takes effect from the next call.
//
//   button->OnClick() += [] { Log::Info("pressed"); };
//   button->OnClick().Add(Delegate<void()>(form, &MyForm::OnOk));
//
// Handlers belong to the object they were added on: a copy of the list (a component copied by
// Instantiate) starts empty, because a copy of a template must not call back into the original.

#include <utility>
#include <vector>

#include "platform/Delegate.h"

namespace platform {

template <class Sig>
class DelegateList;

template <class... A>
class DelegateList<void(A...)> {
public:
  using Handler = Delegate<void(A...)>;

  DelegateList() = default;
  DelegateList(const DelegateList&) {}
  DelegateList& operator=(const DelegateList&) { return *this; }

  // Appends a handler (an empty one is ignored).
  void Add(Handler handler) {
    if (handler.IsValid()) _handlers.push_back(std::move(handler));
  }
  DelegateList& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  // Removes the first handler equal to `handler`; false when there is none.
  bool Remove(const Handler& handler) {
    for (auto it = _handlers.begin(); it != _handlers.end(); ++it)
      if (*it == handler) {
        _handlers.erase(it);
        return true;
      }
    return false;
  }
  DelegateList& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }
  void RemoveAll() { _handlers.clear(); }
  size_t Count() const { return _handlers.size(); }
  bool Empty() const { return _handlers.empty(); }

  // Calls every handler in order; handlers whose target is gone are skipped.
  void Invoke(A... args) const {
    if (_handlers.empty()) return;
    const std::vector<Handler> snapshot = _handlers;
    for (const Handler& h : snapshot) h(args...);
  }
  void operator()(A... args) const { Invoke(args...); }

private:
  std::vector<Handler> _handlers;
};

}  // namespace platform
