#pragma once
// What the real-name form "Check" is opened with: the page to show first and the action to run
// once the form has closed.

#include <functional>

namespace SUIFW::Diplomats::Agreement {

enum class CheckState : int {
  UnCheck = 0,  // the input page
  Finish = 1,   // an adult, confirmed
  Fail = 2,     // the input was refused
  Nonage = 3,   // a minor, confirmed
  Tips = 4,     // a tips page; nothing opens it
};

struct CheckMessage {
  CheckState State = CheckState::UnCheck;
  std::function<void()> _action;
};

}  // namespace SUIFW::Diplomats::Agreement
