#pragma once
// Credits a task reward and reports the claim: made at game start and kept by the game root; it
// holds nothing, so a task row may use one of its own.

#include <functional>

#include "task/TaskPageType.h"

class FF_Task_Config {
public:
  // `type` 3 adds `number` to the cash, 1 to the coins (other types add nothing); with `daily`
  // the claim of task `ID` is reported (drawType = `type`), and its reply fetches the task list
  // again. `pagetype`, `timeWithDraw` and `actionFresh` are not used.
  void getReward(TaskPageType pagetype, int number, int ID, int type, bool daily, bool timeWithDraw,
                 std::function<void()> actionFresh);
};
