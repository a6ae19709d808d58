#pragma once
// An owned object that a copy of its owner does not share: copying gives an empty slot. Scene
// components are copyable (templates and pools copy them), but a running timer or routine
// state belongs to one instance only.
//
//   FreshOnCopy<Timer> _antiTimer;   // _antiTimer.Make(this); _antiTimer->StartCountdown(...)

#include <memory>
#include <utility>

template <class T>
class FreshOnCopy {
public:
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) {}
  FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
  FreshOnCopy(FreshOnCopy&&) noexcept = default;
  FreshOnCopy& operator=(FreshOnCopy&&) noexcept = default;

  // Replaces the object with a new one made from `args`.
  template <class... Args>
  T& Make(Args&&... args) {
    _ptr = std::make_unique<T>(std::forward<Args>(args)...);
    return *_ptr;
  }
  void Reset() { _ptr.reset(); }
  T* get() const { return _ptr.get(); }
  T* operator->() const { return _ptr.get(); }
  explicit operator bool() const { return _ptr != nullptr; }

private:
  std::unique_ptr<T> _ptr;
};
