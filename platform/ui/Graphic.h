#pragma once
// Base of every drawn UI element (images, texts, shapes, particles). It holds the colour the
// element is tinted with and whether it catches pointer rays; the canvas renderer calls Draw in
// tree order with the node's resolved rectangle.

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class DrawContext;

class Graphic : public Component {
public:
  Graphic() = default;
  // A copy is a new drawing: it gets a version of its own.
  Graphic(const Graphic& o);

  Color GetColor() const { return _color; }
  void SetColor(Color c) { if (!(c == _color)) { _color = c; MarkDirty(); } }
  float Alpha() const { return _color.a; }
  void SetAlpha(float a) { if (a != _color.a) { _color.a = a; MarkDirty(); } }
  // A second colour multiplied over the colour when drawing, owned by the controls (a button's
  // pressed tint, a toggle's check mark fading out) so they never overwrite the designed colour.
  Color TintColor() const { return _tint; }
  void SetTintColor(Color c) { if (!(c == _tint)) { _tint = c; MarkDirty(); } }
  // The colour times the tint: what Draw uses.
  Color DrawColor() const { return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a}; }
  // Whether a pointer over this element hits it (and stops at it).
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }

  // Draws the element into its node's resolved rectangle.
  virtual void Draw(DrawContext& ctx) = 0;
  // The size the element would like (sprite or text size); layout groups and "native size" use it.
  virtual Vec2 PreferredSize() const { return {0, 0}; }
  // True when the point (canvas space) hits the element; the default is its rectangle.
  virtual bool HitTest(Vec2 canvasPoint) const;

  // Changes whenever what is drawn changes, so cached drawings can be reused. Versions come from
  // one counter shared by every graphic, so no two states of any graphics share one, even when a
  // new graphic takes the memory of a destroyed one.
  uint64_t Version() const { return _version; }
  // Says that what Draw shows changed in a way no setter saw (a custom graphic animating itself).
  void MarkDirty() { _version = NextVersion(); }
  // Everything Draw's pixels depend on besides the node's rectangle, transform, group alpha and
  // clip, folded into one value: the screen skips a frame in which no graphic's signature and
  // none of those changed. The version by default; graphics that read other state while drawing
  // (effects, a blinking caret, live particles) fold that in too.
  virtual uint64_t DrawSignature() const { return _version; }

private:
  static uint64_t NextVersion();

  Color _color = Color::White();
  Color _tint = Color::White();
  bool _raycastTarget = true;
  uint64_t _version = NextVersion();
};

}  // namespace platform
