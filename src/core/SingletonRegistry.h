#pragma once
// Every singleton type that has made an instance, in the order they were made. The end of a run
// goes through it: main calls ShutdownAll, which ends the instances newest first, so each one
// still finds the older managers it uses and none is left to static destruction. Tests use it to
// start each case from nothing.

#include <cstddef>
#include <vector>

class SingletonRegistry {
public:
  using ResetFn = void (*)();

  // Remembers how to drop one singleton type's instance in tests (`reset`) and how to end it at
  // the end of a run (`shutdown`; the same as `reset` when null). Adding the same reset again is
  // a no-op.
  static void Add(ResetFn reset, ResetFn shutdown = nullptr);
  // Drops every registered instance, newest type first: plain singletons are deleted, scene
  // singleton slots are cleared (their objects go with Engine::ResetForTests; call this after it).
  // Also ends a shutdown, so a test may shut down and go on.
  static void ResetAllForTests();
  // Ends every instance, newest type first: plain singletons are deleted, scene singletons have
  // their component destroyed now. A singleton made during or after this is a bug (asserted):
  // an ending manager used a newer one that had already ended. main calls it once, before the
  // engine goes.
  static void ShutdownAll();
  // True from the start of ShutdownAll on (until ResetAllForTests).
  static bool IsShutDown();
  // Number of registered types (for tests).
  static std::size_t Count();

private:
  struct Entry {
    ResetFn reset;
    ResetFn shutdown;
  };
  static std::vector<Entry>& List();
  static bool& ShutDownFlag();
};
