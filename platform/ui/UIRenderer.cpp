#include "platform/ui/UIRenderer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UILayout.h"

namespace platform {

namespace {
struct State {
  bool installed = false;
  int pass = 0;  // the screen's render pass
  UIDrawList list;
  bool prepared = false;  // the list was built for the signature and the pass draws it next
  DrawStats stats;
  size_t drawn = 0;
};
State& S() {
  static auto* s = new State();
  return *s;
}

// Outline colours by depth of nesting, so neighbouring levels are told apart.
Color OutlineColor(const GameObject* node) {
  static constexpr Color palette[] = {Color::FromRgb(0xff4d4d), Color::FromRgb(0x4dff88), Color::FromRgb(0x4da6ff),
                                      Color::FromRgb(0xffd24d), Color::FromRgb(0xd24dff)};
  int depth = 0;
  for (const GameObject* p = node->Parent(); p; p = p->Parent()) ++depth;
  return palette[depth % 5];
}
}  // namespace

void UIRenderer::Install() {
  State& s = S();
  if (s.installed) return;
  s.installed = true;
  // Rectangles first, so layout groups and fitters work from this frame's sizes; they resolve
  // what they move again themselves.
  Engine::Instance().AddHook(FramePhase::Layout, "UILayout", [] {
    UILayout::ResolveAll();
    LayoutController::ApplyAll();
  });
  // The screen asks for the signature right before the pass draws, so the pass draws the list
  // the signature was taken over instead of walking the tree twice.
  s.pass = Screen::AddRenderPass(
      0,
      [](DrawContext& ctx) {
        State& st = S();
        DrawList(ctx, !st.prepared);
        st.prepared = false;
      },
      [] {
        uint64_t sig = Signature();
        S().prepared = true;
        return sig;
      });
  Engine::Instance().RegisterSystem("UIRenderer", [] {
    Screen::RemoveRenderPass(S().pass);
    S() = State();
  });
}

bool UIRenderer::Installed() { return S().installed; }

uint64_t UIRenderer::Signature() {
  State& s = S();
  s.list.Build(Screen::Fit().canvasSize, UIWalkPurpose::Render, Screen::DebugOutlines());
  FrameSignature sig;
  sig.Add(static_cast<uint64_t>(s.list.Items().size()));
  for (const UIDrawItem& item : s.list.Items()) {
    sig.Add(static_cast<const void*>(item.node));
    sig.Add(static_cast<const void*>(item.graphic));
    if (item.graphic) sig.Add(item.graphic->DrawSignature());
    sig.Add(item.local);
    sig.Add(item.toCanvas);
    sig.AddExact(item.alpha);
    sig.Add(item.clipped);
    if (item.clipped) sig.Add(item.clip);
  }
  return sig.Value();
}

void UIRenderer::Draw(DrawContext& ctx) { DrawList(ctx, true); }

void UIRenderer::DrawList(DrawContext& ctx, bool rebuild) {
  State& s = S();
  bool outlines = Screen::DebugOutlines();
  if (rebuild) s.list.Build(ctx.Fit().canvasSize, UIWalkPurpose::Render, outlines);
  DrawStats before = ctx.Stats();
  s.drawn = 0;
  bool clipped = false;
  Rect clip{};
  for (const UIDrawItem& item : s.list.Items()) {
    if (item.clipped != clipped || (clipped && !(item.clip == clip))) {
      if (clipped) ctx.PopClip();
      if (item.clipped) ctx.PushClip(item.clip);
      clipped = item.clipped;
      clip = item.clip;
    }
    if (!item.graphic) continue;
    ctx.SetNode(item.node, item.local, item.toCanvas, item.alpha);
    item.graphic->Draw(ctx);
    ++s.drawn;
  }
  if (clipped) ctx.PopClip();
  if (outlines) {
    for (const UIDrawItem& item : s.list.Items()) {
      ctx.SetNode(item.node, item.local, item.toCanvas, 1);
      ctx.DrawOutline(item.local, OutlineColor(item.node));
    }
  }
  const DrawStats& after = ctx.Stats();
  s.stats = {after.drawCalls - before.drawCalls, after.triangles - before.triangles, after.culled - before.culled};
}

const DrawStats& UIRenderer::LastStats() { return S().stats; }
size_t UIRenderer::LastDrawnCount() { return S().drawn; }

}  // namespace platform
