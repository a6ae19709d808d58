#include "core/SingletonRegistry.h"

#include <algorithm>

std::vector<SingletonRegistry::Entry>& SingletonRegistry::List() {
  static std::vector<Entry> list;
  return list;
}

bool& SingletonRegistry::ShutDownFlag() {
  static bool down = false;
  return down;
}

void SingletonRegistry::Add(ResetFn reset, ResetFn shutdown) {
  auto& list = List();
  if (!reset || std::any_of(list.begin(), list.end(), [reset](const Entry& e) { return e.reset == reset; })) return;
  list.push_back(Entry{reset, shutdown ? shutdown : reset});
}

void SingletonRegistry::ResetAllForTests() {
  // Taken out first: a destructor that touches another singleton re-registers it in the new list.
  std::vector<Entry> list = std::move(List());
  List().clear();
  for (auto it = list.rbegin(); it != list.rend(); ++it) it->reset();
  ShutDownFlag() = false;
}

void SingletonRegistry::ShutdownAll() {
  // Set first: an instance made while others end is a bug the singletons assert on. Without
  // asserts it ends too, in a later round, rather than being left to static destruction.
  ShutDownFlag() = true;
  while (!List().empty()) {
    std::vector<Entry> list = std::move(List());
    List().clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it) it->shutdown();
  }
}

bool SingletonRegistry::IsShutDown() { return ShutDownFlag(); }

std::size_t SingletonRegistry::Count() { return List().size(); }
