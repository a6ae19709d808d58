#pragma once
// Swaps the sprite of the image on its object between the enabled and the disabled look of the
// button above it (UI_Button calls SetColor on every state change). A look without a sprite
// shows the image's plain shape, as an image without a sprite always does.

#include <memory>

#include "platform/Component.h"
#include "platform/render/Sprite.h"

namespace platform {
class Image;
}

namespace SUIFW {

class UI_ImageChangeColor : public platform::Copyable<UI_ImageChangeColor> {
public:
  UI_ImageChangeColor() = default;
  // A copy looks its image up again on its own object.
  UI_ImageChangeColor(const UI_ImageChangeColor& o)
      : platform::Copyable<UI_ImageChangeColor>(o), _enableSprite(o._enableSprite), _disableSprite(o._disableSprite) {}

  void SetEnableSprite(std::shared_ptr<platform::Sprite> sprite) { _enableSprite = std::move(sprite); }
  void SetDisableSprite(std::shared_ptr<platform::Sprite> sprite) { _disableSprite = std::move(sprite); }
  const std::shared_ptr<platform::Sprite>& EnableSprite() const { return _enableSprite; }
  const std::shared_ptr<platform::Sprite>& DisableSprite() const { return _disableSprite; }

  // Gives the image the enabled or the disabled sprite (a missing one is set as missing).
  void SetColor(bool enable);

  void Start() override;

private:
  void Init();

  std::shared_ptr<platform::Sprite> _enableSprite;
  std::shared_ptr<platform::Sprite> _disableSprite;
  platform::Weak<platform::Image> _img;
  bool _initialized = false;
};

}  // namespace SUIFW
