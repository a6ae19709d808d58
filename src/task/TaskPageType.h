#pragma once
// Which page a reward pop-up serves.

enum class TaskPageType : int {
  RedPage = 1,
  TaskPage = 2,
};
