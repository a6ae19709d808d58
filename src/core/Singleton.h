#pragma once
// A plain manager object with exactly one instance, made with T's default constructor on the
// first call of instance() and kept for the whole run:
//
//   class GL_PlayerData : public Singleton<GL_PlayerData> { ... };
//   GL_PlayerData::instance().Coin();
//
// Main thread only. T's constructor must not call T::instance() (the slot is not set yet).

#include <memory>

#include "core/SingletonRegistry.h"

template <class T>
class Singleton {
public:
  // The one instance, made on first use.
  static T& instance() {
    if (!_inst) {
      _inst = std::make_unique<T>();
      SingletonRegistry::Add(&ResetInstanceForTests);
    }
    return *_inst;
  }
  // True once instance() has made the object (and it was not reset since).
  static bool HasInstance() { return _inst != nullptr; }
  // Deletes the instance; the next instance() makes a fresh one. Tests only.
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
};
