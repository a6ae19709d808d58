#pragma once
// What a reward or pop-up was opened for. Sources 1 to 6 are the video red-packet kinds of the
// same name, so a source of 1 to 5 goes to a claim unchanged as its kind.

enum class ERewardSource : int {
  None = 0,  // crediting without a source (the result pop-up)
  VideoRedpack = 1,
  DragRedpack = 2,
  WithdrawRedpack = 3,
  WithdrawCoin = 4,
  WithDrawGrow = 5,
  TaskReward = 6,
  OpenRed = 7,  // the open-red-packet pop-up opened for an ad reward
  Guide = 8,    // the open-red-packet pop-up opened by the guide, no ad
};
