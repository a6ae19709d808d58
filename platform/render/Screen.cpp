#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/render/DrawContext.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteLoader.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowBackend.h"

namespace platform {

namespace {

struct Pass {
  int id;
  int order;
  Screen::RenderPass fn;
  Screen::PassSignature signature;
};

struct State {
  ScreenOptions options;
  std::unique_ptr<RenderDevice> device;
  ScreenFit fit = ScreenFit::Compute({720, 1280}, {720, 1280}, true);
  FrameBackend* backend = nullptr;  // the one we installed, to remove it again
  std::vector<Pass> passes;
  int nextPass = 1;
  bool hookInstalled = false;
  bool outlines = false;
  bool stale = true;  // a frame ran since the last drawing (on-demand mode)
  // What the last drawn frame showed, to recognise a frame that would show the same.
  uint64_t drawnSignature = 0;
  uint64_t drawnTextures = 0;
  bool mustDraw = true;  // nothing drawn yet, or the picture was lost or overdrawn
  // Frames still to draw whatever they show: a GPU driver may give the first frame after a resize
  // a buffer of the old size, and a resting scene would leave that broken picture up.
  int settleDraws = 0;
  bool presentPending = false;
  ScreenFrameCounts counts;
};

State& S() {
  static auto* s = new State();
  return *s;
}

void InstallHook() {
  State& s = S();
  if (s.hookInstalled) return;
  s.hookInstalled = true;
  Engine::Instance().AddHook(FramePhase::Render, "Screen", [] {
    State& st = S();
    if (st.device && st.device->IsHeadless() && st.options.renderOnDemand) st.stale = true;
    else Screen::RenderIfChanged();
  }, true);
}

// The screen's own part of the picture and every pass's signature; `open` is set when some pass
// has none (it changes every frame).
uint64_t Signature(bool& open) {
  State& s = S();
  FrameSignature sig;
  sig.Add(s.options.background);
  sig.Add(s.options.bars);
  sig.Add(s.fit.viewport);
  sig.AddExact(s.fit.scale);
  sig.Add(s.outlines);
  open = false;
  for (const Pass& p : s.passes) {
    sig.Add(p.id);
    if (p.signature) sig.Add(p.signature());
    else open = true;
  }
  return sig.Value();
}

void Draw(uint64_t signature) {
  State& s = S();
  s.stale = false;
  s.device->Clear(s.options.bars);
  s.device->FillPixelRect(s.fit.viewport, s.options.background);
  {
    DrawContext ctx(*s.device, s.fit);
    auto passes = s.passes;  // a pass may add or remove passes
    for (auto& p : passes) p.fn(ctx);
  }
  if (s.device->IsHeadless()) s.device->Flush();
  s.drawnSignature = signature;
  // Read after drawing: textures the passes refreshed while drawing (text bitmaps) belong to it.
  s.drawnTextures = Texture::ChangeCount();
  s.mustDraw = false;
  s.presentPending = true;
}

}  // namespace

bool Screen::Open(const ScreenOptions& options) {
  Close();
  State& s = S();
  s.options = options;
  s.mustDraw = true;
  s.presentPending = false;
  s.counts = {};
  ScreenMode mode = options.mode;
  if (mode == ScreenMode::Auto) {
    mode = RenderDevice::DisplayAvailable() ? ScreenMode::Window : ScreenMode::Headless;
    if (mode == ScreenMode::Headless) Log::Info("no display found: running headless");
  }
  if (mode == ScreenMode::Window) {
    WindowSettings ws{options.title, options.width, options.height, options.vsync, options.softwareRenderer};
    s.device = RenderDevice::OpenWindow(ws);
  } else {
    int w = options.width > 0 ? options.width : static_cast<int>(options.referenceResolution.x);
    int h = options.height > 0 ? options.height : static_cast<int>(options.referenceResolution.y);
    s.device = RenderDevice::CreateHeadless(w, h);
  }
  if (!s.device) return false;
  Refit();
  if (options.installBackend) {
    std::unique_ptr<FrameBackend> backend;
    if (s.device->IsHeadless()) backend = std::make_unique<HeadlessBackend>();
    else backend = std::make_unique<WindowBackend>();
    s.backend = backend.get();
    Engine::Instance().SetBackend(std::move(backend));
  }
  InstallHook();
  return true;
}

void Screen::Close() {
  State& s = S();
  if (s.backend && Engine::Instance().Backend() == s.backend) Engine::Instance().SetBackend(nullptr);
  s.backend = nullptr;
  s.device.reset();
  s.fit = ScreenFit::Compute(s.options.referenceResolution, s.options.referenceResolution, true);
}

bool Screen::IsOpen() { return S().device != nullptr; }
bool Screen::IsHeadless() { return !S().device || S().device->IsHeadless(); }
const ScreenOptions& Screen::Options() { return S().options; }
RenderDevice* Screen::Device() { return S().device.get(); }

// [SECTION] Geometry

const ScreenFit& Screen::Fit() { return S().fit; }
Vec2 Screen::CanvasSize() { return S().fit.canvasSize; }
int Screen::Width() { return static_cast<int>(S().fit.pixelSize.x); }
int Screen::Height() { return static_cast<int>(S().fit.pixelSize.y); }

Rect Screen::SafeArea() {
  const State& s = S();
  const SafeAreaInsets& in = s.options.safeArea;
  Vec2 c = s.fit.canvasSize;
  return {in.left, in.bottom, std::max(0.f, c.x - in.left - in.right), std::max(0.f, c.y - in.bottom - in.top)};
}

void Screen::SetSafeAreaInsets(SafeAreaInsets insets) {
  S().options.safeArea = insets;
  Invalidate();
}

void Screen::Refit() {
  State& s = S();
  if (!s.device) return;
  s.fit = ScreenFit::Compute(s.device->PixelSize(), s.options.referenceResolution, s.options.letterbox);
  s.mustDraw = true;
  if (!s.device->IsHeadless()) s.settleDraws = 3;
  // SVGs are rasterised for the pixels they will cover; small size changes keep the current art.
  float current = SpriteLoader::SvgScale();
  if (s.fit.scale > 0 && std::fabs(s.fit.scale / current - 1) > 0.1f) SpriteLoader::SetSvgScale(s.fit.scale);
}

bool Screen::ResizeHeadless(int width, int height) {
  State& s = S();
  if (!s.device || !s.device->IsHeadless() || !s.device->ResizeHeadless(width, height)) return false;
  Refit();
  return true;
}

Vec2 Screen::PixelToCanvas(Vec2 pixel) { return S().fit.PixelToCanvas(pixel); }

// [SECTION] Drawing

int Screen::AddRenderPass(int order, RenderPass pass, PassSignature signature) {
  State& s = S();
  int id = s.nextPass++;
  s.passes.push_back({id, order, std::move(pass), std::move(signature)});
  std::stable_sort(s.passes.begin(), s.passes.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
  s.mustDraw = true;
  return id;
}

void Screen::RemoveRenderPass(int id) {
  std::erase_if(S().passes, [id](const Pass& p) { return p.id == id; });
  S().mustDraw = true;
}

void Screen::RenderNow() {
  if (!S().device) return;
  bool open = false;
  Draw(Signature(open));
}

bool Screen::RenderIfChanged() {
  State& s = S();
  if (!s.device) return false;
  bool open = false;
  const uint64_t signature = Signature(open);
  if (s.settleDraws > 0) {
    --s.settleDraws;
    s.mustDraw = true;
  }
  if (s.options.skipUnchangedFrames && !s.mustDraw && !open && signature == s.drawnSignature &&
      Texture::ChangeCount() == s.drawnTextures) {
    ++s.counts.skipped;
    return false;
  }
  Draw(signature);
  ++s.counts.drawn;
  return true;
}

void Screen::Invalidate() { S().mustDraw = true; }

ScreenFrameCounts Screen::FrameCounts() { return S().counts; }

bool Screen::TakePresent() {
  State& s = S();
  bool pending = s.presentPending;
  s.presentPending = false;
  return pending;
}

void Screen::SetDebugOutlines(bool on) {
  if (S().outlines != on) Invalidate();
  S().outlines = on;
}
bool Screen::DebugOutlines() { return S().outlines; }

// [SECTION] Reading back

namespace {
void DrawIfStale() {
  State& s = S();
  if (s.device && s.options.renderOnDemand && s.stale) Screen::RenderNow();
}
}  // namespace

Result<void> Screen::Screenshot(const std::string& path) {
  if (!S().device) return Error{"no screen is open"};
  // Always drawn afresh: a picture taken to be looked at must not rest on the skipping being right.
  RenderNow();
  return S().device->Screenshot(path);
}

Color Screen::ReadPixel(int x, int y) {
  if (!S().device) return Color::Clear();
  DrawIfStale();
  return S().device->ReadPixel(x, y);
}

Color Screen::ReadCanvasPixel(Vec2 canvasPoint) {
  Vec2 px = S().fit.CanvasToPixels().Apply(canvasPoint);
  return ReadPixel(static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y)));
}

}  // namespace platform
