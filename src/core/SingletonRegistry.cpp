#include "core/SingletonRegistry.h"

#include <algorithm>

std::vector<SingletonRegistry::ResetFn>& SingletonRegistry::List() {
  static std::vector<ResetFn> list;
  return list;
}

void SingletonRegistry::Add(ResetFn reset) {
  auto& list = List();
  if (!reset || std::find(list.begin(), list.end(), reset) != list.end()) return;
  list.push_back(reset);
}

void SingletonRegistry::ResetAllForTests() {
  // Taken out first: a destructor that touches another singleton re-registers it in the new list.
  std::vector<ResetFn> list = std::move(List());
  List().clear();
  for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}

std::size_t SingletonRegistry::Count() { return List().size(); }
