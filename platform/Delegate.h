#pragma once
// A callback with identity. Two delegates compare equal when they name the same target and
// method (or the same explicit key), so a handler can be found again to unregister or replace it.
// A delegate bound to a scene object does nothing once that object is destroyed.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Object.h"

namespace platform {

// Ids of one-off delegates; shared by every signature so no two ever collide.
inline uint64_t NextAnonymousId() {
  static uint64_t next = 1;
  return next++;
}

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
  Delegate() = default;

  // Bound to `obj`'s member function `method`.
  template <class T>
  Delegate(T* obj, R (T::*method)(A...)) : _kind(Kind::Member), _target(obj) {
    static_assert(sizeof(method) <= sizeof(_method), "member pointer too large");
    std::memcpy(_method.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<Object, T>) _life = obj ? obj->LifeToken() : nullptr;
    _call = [obj, method](A... args) -> R { return (obj->*method)(std::forward<A>(args)...); };
  }

  // A free or static function; its address is its identity.
  Delegate(R (*fn)(A...)) : _kind(Kind::Free) {
    static_assert(sizeof(fn) <= sizeof(_method));
    std::memcpy(_method.data(), &fn, sizeof(fn));
    _call = fn;
  }

  // Any callable, found again by (owner, key). Pass the owning object to tie its lifetime.
  template <class F>
  static Delegate Keyed(const void* owner, std::string_view key, F&& fn) {
    Delegate d;
    d._kind = Kind::Keyed;
    d._target = owner;
    d._key = std::string(key);
    d._call = std::function<R(A...)>(std::forward<F>(fn));
    return d;
  }
  template <class F>
  static Delegate Keyed(const Object* owner, std::string_view key, F&& fn) {
    Delegate d = Keyed(static_cast<const void*>(owner), key, std::forward<F>(fn));
    if (owner) d._life = owner->LifeToken();
    return d;
  }

  // A one-off callable; equal only to copies of itself.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F, A...> &&
                                              !std::is_pointer_v<std::decay_t<F>> &&
                                              !std::is_same_v<std::decay_t<F>, Delegate>>>
  Delegate(F&& fn) : _kind(Kind::Anonymous), _call(std::forward<F>(fn)) {
    _anonId = NextAnonymousId();
  }

  // True when set and its target (if a scene object) still exists.
  bool IsValid() const { return _kind != Kind::None && _call && (!_life || _life->alive); }
  explicit operator bool() const { return IsValid(); }

  // Calls the target; returns R{} when the delegate is empty or its target is gone.
  R operator()(A... args) const {
    if (!IsValid()) {
      if constexpr (std::is_void_v<R>) return;
      else return R{};
    }
    return _call(std::forward<A>(args)...);
  }

  bool operator==(const Delegate& o) const {
    if (_kind != o._kind) return false;
    switch (_kind) {
      case Kind::None: return true;
      case Kind::Member: return _target == o._target && _method == o._method;
      case Kind::Free: return _method == o._method;
      case Kind::Keyed: return _target == o._target && _key == o._key;
      case Kind::Anonymous: return _anonId == o._anonId;
    }
    return false;
  }
  bool operator!=(const Delegate& o) const { return !(*this == o); }

  // A hash consistent with ==, for maps keyed by delegate.
  size_t Hash() const {
    size_t h = std::hash<int>()(static_cast<int>(_kind));
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    switch (_kind) {
      case Kind::Member: mix(std::hash<const void*>()(_target)); [[fallthrough]];
      case Kind::Free: mix(std::hash<std::string_view>()({_method.data(), _method.size()})); break;
      case Kind::Keyed: mix(std::hash<const void*>()(_target)); mix(std::hash<std::string>()(_key)); break;
      case Kind::Anonymous: mix(std::hash<uint64_t>()(_anonId)); break;
      case Kind::None: break;
    }
    return h;
  }
  struct Hasher {
    size_t operator()(const Delegate& d) const { return d.Hash(); }
  };

private:
  enum class Kind { None, Member, Free, Keyed, Anonymous };
  Kind _kind = Kind::None;
  const void* _target = nullptr;
  std::array<char, 32> _method{};
  std::string _key;
  uint64_t _anonId = 0;
  std::shared_ptr<Object::Life> _life;
  std::function<R(A...)> _call;
};

}  // namespace platform
