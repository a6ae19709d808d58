/*
 * Draws a texture through a uv rectangle and derives the node's natural size from it, doing
 * nothing while no texture is set.
 */
#include "platform/ui/RawImage.h"

#include "platform/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/SpriteLoader.h"

namespace platform {

void RawImage::SetTexturePath(const std::string& path) { SetTexture(SpriteLoader::LoadTexture(path)); }

void RawImage::SetNativeSize() {
  if (!_texture || !GetGameObject()) return;
  Rect().SetSizeDelta(PreferredSize());
}

void RawImage::Draw(DrawContext& ctx) {
  if (_texture) ctx.DrawTexture(*_texture, _uvRect, ctx.LocalRect(), DrawColor());
}

Vec2 RawImage::PreferredSize() const {
  if (!_texture) return {};
  // A texture 200 wide with a source scale of 2 measures 100.
  float s = _texture->SourceScale();
  return {_texture->Width() / s, _texture->Height() / s};
}

}  // namespace platform
