/*
 * Collects the text, outlines and shadows of its object once, on Start or the first recolouring,
 * and paints them from one of two optional colour sets.
 */
#include "SUIFW/UI_TextChangeColor.h"

#include "platform/GameObject.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace SUIFW {

void UI_TextChangeColor::Start() { Init(); }

void UI_TextChangeColor::Init() {
  if (_initialized || !GetGameObject()) return;
  _initialized = true;
  platform::GameObject* obj = GetGameObject();
  _text = obj->GetComponent<platform::Text>();
  for (platform::Outline* o : obj->GetComponents<platform::Outline>()) _outlines.emplace_back(o);
  // Outlines land in this list too, so SetColor must paint shadows first or outlines would end in
  // the shadow colour.
  for (platform::Shadow* s : obj->GetComponents<platform::Shadow>()) _shadows.emplace_back(s);
}

void UI_TextChangeColor::SetColor(bool enable) {
  const std::optional<STextColorInfo>& info = enable ? _enableInfo : _disableInfo;
  if (!info) return;
  Init();
  if (platform::Text* text = _text.Get()) text->SetColor(info->textColor);
  for (auto& s : _shadows)
    if (s) s->SetEffectColor(info->shadowColor);
  for (auto& o : _outlines)
    if (o) o->SetEffectColor(info->outlineColor);
}

}  // namespace SUIFW
