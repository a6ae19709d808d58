/*
 * Finds a raw image once in Awake, then moves its uv offset along in every Update.
 */
#include "SUIFW/Helps/ImgUV.h"

#include "platform/GameObject.h"
#include "platform/ui/RawImage.h"

namespace SUIFW::Helps {

void ImgUV::Awake() { _image = GetGameObject()->GetComponentInChildren<platform::RawImage>(true); }

void ImgUV::Update(float dt) {
  platform::RawImage* image = _image.Get();
  if (!image) return;
  // The offset is written before it grows, so the first frame shows offset 0.
  image->SetUvRect({_rectX, 0, 1, 1});
  _rectX += dt * _playSpeed;
}

}  // namespace SUIFW::Helps
