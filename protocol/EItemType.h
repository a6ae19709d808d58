#pragma once
// Reward and item kinds. The server's reward records carry the same numbers, so the values are
// part of the wire and never change; there is no kind 2.

enum class EItemType : int {
  None = -1,
  RMB = 0,
  Coin = 1,
  Bogus = 3,  // cash, counted in fen
  Strength = 4,
};
