#pragma once
// Every singleton type that has made an instance, so tests can start each case from nothing.
// The game itself never resets a singleton: managers live for the whole run.

#include <cstddef>
#include <vector>

class SingletonRegistry {
public:
  using ResetFn = void (*)();

  // Remembers how to drop one singleton type's instance; adding the same function again is a no-op.
  static void Add(ResetFn reset);
  // Drops every registered instance, newest type first: plain singletons are deleted, scene
  // singleton slots are cleared (their objects go with Engine::ResetForTests; call this after it).
  static void ResetAllForTests();
  // Number of registered types (for tests).
  static std::size_t Count();

private:
  static std::vector<ResetFn>& List();
};
