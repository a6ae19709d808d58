#pragma once
// Recolours the text on its object, with its outlines and shadows, for the enabled or the
// disabled look of the button above it (UI_Button calls SetColor on every state change). Either
// look may be left unset on the template; setting that look then changes nothing.

#include <optional>
#include <vector>

#include "SUIFW/STextColorInfo.h"
#include "platform/Component.h"

namespace platform {
class Outline;
class Shadow;
class Text;
}  // namespace platform

namespace SUIFW {

class UI_TextChangeColor : public platform::Copyable<UI_TextChangeColor> {
public:
  UI_TextChangeColor() = default;
  // A copy looks its companions up again on its own object.
  UI_TextChangeColor(const UI_TextChangeColor& o)
      : platform::Copyable<UI_TextChangeColor>(o), _enableInfo(o._enableInfo), _disableInfo(o._disableInfo) {}

  // The colours of the enabled look (nullopt: none).
  void SetEnableInfo(std::optional<STextColorInfo> info) { _enableInfo = info; }
  // The colours of the disabled look (nullopt: none).
  void SetDisableInfo(std::optional<STextColorInfo> info) { _disableInfo = info; }
  const std::optional<STextColorInfo>& EnableInfo() const { return _enableInfo; }
  const std::optional<STextColorInfo>& DisableInfo() const { return _disableInfo; }

  // Shows the enabled or disabled look: the text colour, then every shadow, then every outline
  // (outlines are shadows too, so they end with the outline colour). No look set: nothing.
  void SetColor(bool enable);

  void Start() override;

private:
  void Init();

  std::optional<STextColorInfo> _enableInfo;
  std::optional<STextColorInfo> _disableInfo;
  platform::Weak<platform::Text> _text;
  std::vector<platform::Weak<platform::Outline>> _outlines;
  std::vector<platform::Weak<platform::Shadow>> _shadows;
  bool _initialized = false;
};

}  // namespace SUIFW
