#pragma once
// One pending ad request: when it was made (game time) and who hears the result (true when the
// ad completed, false when it failed to show). The callback may be empty.

#include <functional>

struct SADInfo {
  float _time = 0;
  std::function<void(bool)> _callback;
};
