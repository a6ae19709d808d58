#pragma once
// The counter roll of balances: a text counts from one value to another, easing out, on real
// time (it keeps rolling while the game is paused). Cash with its unit reads "1.50元", cash
// without it a whole number (rounded), anything else a whole number rounded down. A roll cannot
// be stopped; two rolls on one text both write it every frame, and a roll ends quietly when its
// text is destroyed.
//
//   UI_AnimHelper::AddVauleAnim(EItemType::Coin, coinText, newCoin, 0.5f, oldCoin, nullptr, false);

#include <functional>
#include <string>

#include "protocol/EItemType.h"

namespace platform {
class Text;
}

namespace SUIFW::Helps {

struct UI_AnimHelper {
  // Rolls `text` from `startNumber` to `endVaule` over `duiration` real seconds, then runs
  // `callback` (when given). A null text rolls nothing and runs nothing.
  static void AddVauleAnim(EItemType type, platform::Text* text, float endVaule, float duiration, float startNumber,
                           std::function<void()> callback, bool isShowText);
  // What the roll writes for `value`.
  static std::string Format(EItemType type, float value, bool isShowText);
};

}  // namespace SUIFW::Helps
