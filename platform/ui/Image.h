#pragma once
// A drawn picture: a sprite (from a file, or by name from a sprite folder) tinted by the graphic's
// colour, as one quad, 9-slice or a horizontal fill bar; or, with no sprite, a drawn shape —
// a rounded rectangle with a solid or two-stop gradient fill and an optional border. The colour
// tints the fill (a plain white shape takes the colour as is); the border keeps its own colour and
// fades with the colour's alpha. An image whose sprite is missing draws nothing (the loader logs the path once).

#include <memory>
#include <string>

#include "platform/base/Result.h"
#include "platform/render/ShapeStyle.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Copyable<Image, Graphic> {
public:
  // [SECTION] Sprite

  const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
  // Draws `sprite` (null: the shape).
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // Loads the sprite at a file or resource path through SpriteLoader; empty path: the shape.
  void SetSpritePath(const std::string& path);
  // Loads sprite `name` of the sprite folder at `atlasPath`.
  void SetAtlasSprite(const std::string& atlasPath, const std::string& name);
  // Loads a sprite in the templates' notation ("path" or "atlasPath#name"; empty: the shape), like
  // the two above but handing back why a sprite is missing instead of logging it, so the caller
  // can say where it was asked for.
  Result<void> TrySetSpriteSource(const std::string& source);
  // Where the sprite came from ("path" or "atlas#name"); empty when set directly or unset.
  const std::string& SpriteSource() const { return _source; }
  // True when a sprite was asked for but could not be loaded.
  bool SpriteMissing() const { return _missing; }

  ImageType Type() const { return _options.type; }
  void SetType(ImageType type) { _options.type = type; MarkDirty(); }
  // Filled: how much of the width shows, from the left (clamped to 0..1).
  float FillAmount() const { return _options.fillAmount; }
  void SetFillAmount(float amount) { _options.fillAmount = Clamp01(amount); MarkDirty(); }
  bool PreserveAspect() const { return _options.preserveAspect; }
  void SetPreserveAspect(bool on) { _options.preserveAspect = on; MarkDirty(); }
  bool FillCenter() const { return _options.fillCenter; }
  void SetFillCenter(bool on) { _options.fillCenter = on; MarkDirty(); }
  // Sizes the node to the sprite's native size (nothing without a sprite).
  void SetNativeSize();

  // [SECTION] Shape (drawn when there is no sprite)

  const ShapeStyle& Shape() const { return _shape; }
  void SetShape(const ShapeStyle& style) { _shape = style; MarkDirty(); }
  void SetCornerRadius(float radius) { _shape.radius = radius; MarkDirty(); }
  // A two-stop gradient: `from` at the top (vertical) or left (horizontal).
  void SetGradient(Color from, Color to, GradientDirection direction);
  void SetBorder(float width, Color color);

  // [SECTION] Graphic

  void Draw(DrawContext& ctx) override;
  // The sprite's native size, or zero.
  Vec2 PreferredSize() const override;

private:
  std::shared_ptr<Sprite> _sprite;
  std::string _source;
  bool _missing = false;
  SpriteDrawOptions _options;
  ShapeStyle _shape;
};

}  // namespace platform
