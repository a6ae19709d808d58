/*
 * Splits the fen's magnitude with integer arithmetic and adds the sign last, so -5 keeps its minus
 * as "-0.05".
 */
#include "reward/MoneyText.h"

#include <cmath>
#include <cstdlib>

std::string MoneyText::Yuan2(std::int64_t fen) {
  const std::int64_t magnitude = fen < 0 ? -fen : fen;
  std::string cents = std::to_string(magnitude % 100);
  if (cents.size() < 2) cents.insert(0, "0");
  return (fen < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + cents;
}

std::string MoneyText::Yuan(std::int64_t fen) {
  // The point stops the trimming: 20000 goes "200.00", "200.", "200".
  std::string text = Yuan2(fen);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string MoneyText::Yuan2(double yuan) {
  return Yuan2(static_cast<std::int64_t>(std::llround(yuan * 100.0)));
}
