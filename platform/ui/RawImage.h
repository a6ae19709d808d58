#pragma once
// A texture drawn with a uv rectangle (normalised, origin at the bottom-left; values past 1 repeat
// the texture), tinted by the graphic's colour. Moving the uv rectangle scrolls the texture.

#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform {

class RawImage : public Copyable<RawImage, Graphic> {
public:
  const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
  void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); MarkDirty(); }
  // Loads the texture at a file or resource path through SpriteLoader (missing: logged once).
  void SetTexturePath(const std::string& path);
  platform::Rect UvRect() const { return _uvRect; }
  void SetUvRect(platform::Rect uv) { _uvRect = uv; MarkDirty(); }
  // Sizes the node to the texture's natural size.
  void SetNativeSize();

  void Draw(DrawContext& ctx) override;
  Vec2 PreferredSize() const override;

private:
  std::shared_ptr<Texture> _texture;
  platform::Rect _uvRect{0, 0, 1, 1};
};

}  // namespace platform
