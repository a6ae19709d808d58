#pragma once
// Stand-in until the clock-in requests land: the clock-in query answers at once.

#include <functional>

#include "core/Singleton.h"

class YS_NetLogic : public Singleton<YS_NetLogic> {
public:
  void SearchClockin(std::function<void()> callback) {
    if (callback) callback();
  }
};
