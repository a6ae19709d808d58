/*
 * Animates a number in a text through a tween. AddVauleAnim starts the tween and returns at once;
 * on each step the tween passes its current value through Format and writes the string to the
 * text.
 */
#include "SUIFW/Helps/UI_AnimHelper.h"

#include <cmath>
#include <cstdio>

#include "platform/GameObject.h"
#include "platform/base/Log.h"
#include "platform/anim/Tween.h"
#include "platform/ui/Text.h"

namespace SUIFW::Helps {

std::string UI_AnimHelper::Format(EItemType type, float value, bool isShowText) {
  // Large enough for any finite float: at most 39 digits before the point, plus sign, decimals and
  // the unit.
  char buffer[64];
  if (type == EItemType::Bogus && isShowText) {
    std::snprintf(buffer, sizeof buffer, "%.2f元", static_cast<double>(value));
    return buffer;
  }
  // Without the unit, a Bogus value of 1.5 gives "2", while 1.9 of another type gives "1".
  const float whole = type == EItemType::Bogus ? std::round(value) : std::floor(value);
  return std::to_string(static_cast<long long>(whole));
}

void UI_AnimHelper::AddVauleAnim(EItemType type, platform::Text* text, float endVaule, float duiration,
                                 float startNumber, std::function<void()> callback, bool isShowText) {
  if (!text) {
    platform::Log::Warning("*****UI_AnimHelper.AddVauleAnim: no text to roll");
    return;
  }
  // The tween runs on after this method returns, so it holds the text weakly and checks it at each
  // step.
  platform::Weak<platform::Text> target(text);
  platform::Tween::Float(startNumber, endVaule, duiration,
                         [target, type, isShowText](float value) {
                           if (platform::Text* t = target.Get()) t->SetText(Format(type, value, isShowText));
                         })
      .SetEase(platform::Ease::OutQuad)
      .SetUnscaledTime(true)
      .SetHost(text->GetGameObject())
      .OnComplete(std::move(callback));
}

}  // namespace SUIFW::Helps
