#pragma once
// Base of everything in the scene tree. Each object owns a life token, so a Weak<T> held
// anywhere turns null once the object is gone, as game code expects of a destroyed node.

#include <cstdint>
#include <memory>

#include "platform/base/Assert.h"

namespace platform {

class Object {
public:
  Object();
  // A copy is a new object: new id, new life token.
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  // Unique per object for the whole run; never reused.
  uint64_t InstanceId() const { return _id; }
  // True from construction until the object is destroyed (at end of frame for Destroy).
  bool IsAlive() const { return _life->alive; }
  // True once Destroy was requested (the object still exists until end of frame).
  bool IsDestroyRequested() const { return _life->destroyRequested; }

  struct Life {
    bool alive = true;
    bool destroyRequested = false;
  };
  const std::shared_ptr<Life>& LifeToken() const { return _life; }

private:
  std::shared_ptr<Life> _life;
  uint64_t _id;
};

// A non-owning pointer that reads null once its object is destroyed.
template <class T>
class Weak {
public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* p) : _ptr(p), _life(p ? p->LifeToken() : nullptr) {}
  template <class U>
  Weak(const Weak<U>& o) : _ptr(o.GetUnchecked()), _life(o.Token()) {}

  // The object, or nullptr when never set or destroyed.
  T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
  // The object, which must be alive: test the Weak (or use Get) where it may be gone.
  T* operator->() const {
    T* p = Get();
    IQ_ASSERT(p, "dereferencing a Weak whose object is gone or was never set");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Weak& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Weak(); }

  T* GetUnchecked() const { return _ptr; }
  const std::shared_ptr<Object::Life>& Token() const { return _life; }

private:
  T* _ptr = nullptr;
  std::shared_ptr<Object::Life> _life;
};

}  // namespace platform
