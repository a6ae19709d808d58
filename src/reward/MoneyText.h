#pragma once
// Money as the player reads it. Cash is counted in fen and shown as yuan; coins are whole numbers.
// Built from the whole fen, so 0.1 + 0.2 never shows as 0.30000001.

#include <cstdint>
#include <string>

struct MoneyText {
  // Yuan with two decimals: 1234 -> "12.34", 5 -> "0.05", -150 -> "-1.50".
  static std::string Yuan2(std::int64_t fen);
  // Yuan in the shortest exact form: 150 -> "1.5", 200 -> "2", 5 -> "0.05".
  static std::string Yuan(std::int64_t fen);
  // A yuan amount held as a float, with two decimals (rounded to the fen).
  static std::string Yuan2(double yuan);
  // The coin equivalent of cash: 1000 coins to the fen.
  static std::int64_t CoinEquivalent(std::int64_t fen) { return fen * 1000; }
};
