#pragma once
// Scrolls the texture of the first raw image in its subtree sideways: every frame the image's
// uv rectangle becomes (offset, 0, 1, 1) and the offset grows by the frame time x the speed.

#include "platform/Component.h"

namespace platform {
class RawImage;
}

namespace SUIFW::Helps {

class ImgUV : public platform::Copyable<ImgUV> {
public:
  ImgUV() = default;
  // A copy scrolls the raw image of its own subtree, from the start.
  ImgUV(const ImgUV& o) : platform::Copyable<ImgUV>(o), _playSpeed(o._playSpeed) {}

  // Texture widths per second.
  float PlaySpeed() const { return _playSpeed; }
  void SetPlaySpeed(float speed) { _playSpeed = speed; }
  float RectX() const { return _rectX; }

  void Awake() override;
  void Update(float dt) override;

private:
  platform::Weak<platform::RawImage> _image;
  float _playSpeed = 0.1f;
  float _rectX = 0;
};

}  // namespace SUIFW::Helps
