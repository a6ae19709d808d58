#pragma once
// A plain manager object with exactly one instance, made with T's default constructor on the
// first call of instance() and kept for the whole run:
//
//   class GL_PlayerData : public Singleton<GL_PlayerData> { ... };
//   GL_PlayerData::instance().Coin();
//
// Main thread only. T's constructor must not call T::instance() (the slot is not set yet): that
// stops a run at IQ_ASSERT instead of recursing.

#include <memory>

#include "core/SingletonRegistry.h"
#include "platform/base/Assert.h"

template <class T>
class Singleton {
public:
  // The one instance, made on first use.
  static T& instance() {
    if (!_inst) {
      IQ_ASSERT(!_constructing, "a singleton's constructor called its own instance()");
      IQ_ASSERT(!SingletonRegistry::IsShutDown(), "a singleton made during the shutdown: an older one used it as it ended");
      struct Constructing {  // cleared also when the constructor throws (a build error)
        Constructing() { _constructing = true; }
        ~Constructing() { _constructing = false; }
      } constructing;
      _inst = std::make_unique<T>();
      SingletonRegistry::Add(&ResetInstanceForTests);
    }
    return *_inst;
  }
  // True once instance() has made the object (and it was not reset since).
  static bool HasInstance() { return _inst != nullptr; }
  // Deletes the instance; the next instance() makes a fresh one. Tests, and the shutdown.
  static void ResetInstanceForTests() {
    std::unique_ptr<T> old = std::move(_inst);
    old.reset();
  }

protected:
  Singleton() = default;
  ~Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

private:
  static inline std::unique_ptr<T> _inst;
  static inline bool _constructing = false;
};
