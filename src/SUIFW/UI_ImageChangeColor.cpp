/*
 * Finds the image once, on Start or the first SetColor, then swaps its sprite between two stored
 * ones.
 */
#include "SUIFW/UI_ImageChangeColor.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace SUIFW {

void UI_ImageChangeColor::Start() { Init(); }

void UI_ImageChangeColor::Init() {
  if (_initialized || !GetGameObject()) return;
  _initialized = true;
  _img = GetGameObject()->GetComponent<platform::Image>();
}

void UI_ImageChangeColor::SetColor(bool enable) {
  // Covers a state change that comes before Start.
  Init();
  if (platform::Image* img = _img.Get()) img->SetSprite(enable ? _enableSprite : _disableSprite);
}

}  // namespace SUIFW
