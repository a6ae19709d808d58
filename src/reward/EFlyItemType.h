#pragma once
// What flies to the top bar. The values follow the item types where they meet (coins 1, cash 3).

namespace Logic::Fly {

enum class EFlyItemType : int {
  Null = -1,
  None = 0,
  Coin = 1,
  Bogus = 3,  // cash
  Strength = 4,
  CostStrength = 5,
  CashCoupon = 7,
};

}  // namespace Logic::Fly
