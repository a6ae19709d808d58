#pragma once
// Kinds of video red packet; the same numbers as the reward sources 1 to 6.

enum class EVideoRedpackType : int {
  None = 0,
  VideoRedpack = 1,
  DragRedpack = 2,
  WithdrawRedpack = 3,
  WithdrawCoin = 4,
  WithDrawGrow = 5,
  TaskReward = 6,
};
