#pragma once
// Makes the image (or else the text) on its object maskable: when it wakes it gives that graphic
// a material made from the masking shader "UI/DefaultMask", which a ParticleMask above it then
// clips to its area. Our renderer has no materials, so the mask does the drawing itself: it
// switches the graphic off and draws it in its place, inside the material's clip once one is set
// (hits outside the clip miss, as they cannot see it). Switching the mask off gives the drawing
// back to the graphic. On an object with neither an image nor a text it does nothing and `mat`
// stays empty.

#include <memory>

#include "SUIFW/MaskMaterial.h"
#include "platform/ui/Graphic.h"

class CanvasMask : public platform::Copyable<CanvasMask, platform::Graphic> {
public:
  CanvasMask() = default;
  // A copy makes its own material when it wakes.
  CanvasMask(const CanvasMask& o) : platform::Copyable<CanvasMask, platform::Graphic>(o) {}

  static constexpr const char* kShader = "UI/DefaultMask";

  // The maskable material of the graphic; null until initialised, and for an object without one.
  std::shared_ptr<MaskMaterial> mat;

  // Gives the graphic its maskable material, once (a mask collecting an inactive subtree calls it
  // before the component wakes).
  void Init();
  // The graphic it draws for; null when there is none.
  platform::Graphic* Target() const { return _target.Get(); }

  // [SECTION] Graphic

  void Draw(platform::DrawContext& ctx) override;
  bool HitTest(platform::Vec2 canvasPoint) const override;
  platform::Vec2 PreferredSize() const override;
  // The target's drawing and the material's clip, which a ParticleMask sets without telling us.
  uint64_t DrawSignature() const override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  bool Clipping() const { return mat && mat->isClip == 1; }
  platform::Weak<platform::Graphic> _target;
};
