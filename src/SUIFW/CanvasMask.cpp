/*
 * Stands in for another graphic: Init picks the target, and drawing, hit tests and preferred size
 * are then forwarded to it, narrowed to the material's area while clipping is on. The target is
 * held weakly, and each forwarding method handles its absence.
 */
#include "SUIFW/CanvasMask.h"

#include "platform/GameObject.h"
#include "platform/render/DrawContext.h"
#include "platform/render/FrameSignature.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::Graphic;

void CanvasMask::Init() {
  if (mat || !GetGameObject()) return;
  Graphic* target = GetGameObject()->GetComponent<platform::Image>();
  if (!target) target = GetGameObject()->GetComponent<platform::Text>();
  if (!target) return;
  _target = target;
  mat = std::make_shared<MaskMaterial>(kShader);
  // If Init runs while the mask is disabled, the target keeps drawing itself until OnEnable takes
  // over.
  if (Enabled()) target->SetEnabled(false);
}

void CanvasMask::Awake() { Init(); }

void CanvasMask::OnEnable() {
  if (Graphic* target = _target.Get()) target->SetEnabled(false);
}

void CanvasMask::OnDisable() {
  // Only a mask switched off by itself hands the drawing back; a hidden object keeps it.
  if (Enabled()) return;
  if (Graphic* target = _target.Get()) target->SetEnabled(true);
}

void CanvasMask::OnDestroy() {
  // When the whole object is going, the target goes with it and needs no handing back.
  if (GetGameObject() && GetGameObject()->IsDestroyRequested()) return;
  if (Graphic* target = _target.Get(); target && !target->IsDestroyRequested()) target->SetEnabled(true);
}

void CanvasMask::Draw(platform::DrawContext& ctx) {
  Graphic* target = _target.Get();
  if (!target) return;
  if (!Clipping()) {
    target->Draw(ctx);
    return;
  }
  ctx.PushClip(mat->area);
  // An empty clip skips only the drawing; the pop must still match the push.
  if (!ctx.ClipIsEmpty()) target->Draw(ctx);
  ctx.PopClip();
}

bool CanvasMask::HitTest(platform::Vec2 canvasPoint) const {
  const Graphic* target = _target.Get();
  if (!target || !target->RaycastTarget() || !target->HitTest(canvasPoint)) return false;
  return !Clipping() || mat->area.Contains(canvasPoint);
}

platform::Vec2 CanvasMask::PreferredSize() const {
  const Graphic* target = _target.Get();
  return target ? target->PreferredSize() : platform::Vec2{};
}

uint64_t CanvasMask::DrawSignature() const {
  platform::FrameSignature sig;
  sig.Add(Version());
  const Graphic* target = _target.Get();
  sig.Add(static_cast<const void*>(target));
  if (target) sig.Add(target->DrawSignature());
  sig.Add(Clipping());
  // The area counts only while clipping, so changing it otherwise leaves the signature alone.
  if (Clipping()) sig.Add(mat->area);
  return sig.Value();
}
