// Template properties of the engine's components. Each registration lists the properties a
// template may give; see docs/templates.md for the value forms.

#include "platform/ui/BuiltinComponents.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Theme.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"

namespace platform {

namespace {

void ConfigureGraphic(Graphic& g, const TemplateProps& p) {
  if (p.Has("color")) g.SetColor(p.ColorValue("color"));
  if (p.Has("alpha")) g.SetAlpha(p.Number("alpha", 1));
  if (p.Has("raycastTarget")) g.SetRaycastTarget(p.Bool("raycastTarget", true));
}

// Image: color, alpha, raycastTarget; sprite (resource path) or atlas + spriteName; imageType
// (simple | sliced | filled), fillAmount, preserveAspect, fillCenter, nativeSize; without a sprite a
// shape: shape (rect | ellipse), radius, gradient [from, to] + gradientDirection (vertical |
// horizontal), borderWidth, borderColor.
void ConfigureImage(Image& img, const TemplateProps& p) {
  ConfigureGraphic(img, p);
  if (p.Has("sprite")) img.SetSpritePath(p.String("sprite"));
  if (p.Has("atlas")) img.SetAtlasSprite(p.String("atlas"), p.String("spriteName"));
  if (p.Has("imageType")) {
    std::string t = p.String("imageType");
    if (t == "simple") img.SetType(ImageType::Simple);
    else if (t == "sliced") img.SetType(ImageType::Sliced);
    else if (t == "filled") img.SetType(ImageType::Filled);
    else p.Error(Cat("unknown image type '", t, "' (simple, sliced or filled)"));
  }
  if (p.Has("fillAmount")) img.SetFillAmount(p.Number("fillAmount", 1));
  if (p.Has("preserveAspect")) img.SetPreserveAspect(p.Bool("preserveAspect"));
  if (p.Has("fillCenter")) img.SetFillCenter(p.Bool("fillCenter", true));
  ShapeStyle shape = img.Shape();
  if (p.Has("shape")) {
    std::string k = p.String("shape");
    if (k == "rect") shape.kind = ShapeKind::RoundedRect;
    else if (k == "ellipse") shape.kind = ShapeKind::Ellipse;
    else p.Error(Cat("unknown shape '", k, "' (rect or ellipse)"));
  }
  if (p.Has("radius")) shape.radius = p.Number("radius");
  if (p.Has("gradient")) {
    const JsonValue& g = p.Raw("gradient");
    auto from = g.IsArray() && g.Size() == 2 ? Theme::ParseColor(g.At(0)) : std::nullopt;
    auto to = g.IsArray() && g.Size() == 2 ? Theme::ParseColor(g.At(1)) : std::nullopt;
    if (from && to) {
      shape.fill = *from;
      shape.fill2 = *to;
      shape.gradient = p.String("gradientDirection", "vertical") == "horizontal" ? GradientDirection::Horizontal
                                                                                  : GradientDirection::Vertical;
    } else {
      p.Error("'gradient' should be [fromColour, toColour]");
    }
  }
  if (p.Has("borderWidth")) shape.borderWidth = p.Number("borderWidth");
  if (p.Has("borderColor")) shape.borderColor = p.ColorValue("borderColor", Color::Black());
  img.SetShape(shape);
  if (p.Bool("nativeSize")) img.SetNativeSize();
}

// Animation: clips (list of {name, length, wrap, curves:[{path, property, keys:[{time, value,
// interpolation}]}]}), defaultClip, playAutomatically, unscaledTime.
void ConfigureAnimation(Animation& anim, const TemplateProps& p) {
  for (const JsonValue& c : p.Raw("clips").Items()) {
    AnimationClipData data;
    if (auto r = Json::Read(Json::Write(c), data); !r) {
      p.Error(Cat("a clip is malformed: ", r.error()));
      continue;
    }
    auto clip = AnimationClip::FromData(data);
    if (!clip) {
      p.Error(Cat("clip '", data.name, "': ", clip.error()));
      continue;
    }
    anim.AddClip(std::move(*clip));
  }
  if (p.Has("defaultClip")) anim.SetDefaultClip(p.String("defaultClip"));
  if (p.Has("playAutomatically")) anim.SetPlayAutomatically(p.Bool("playAutomatically"));
  if (p.Has("unscaledTime")) anim.SetUnscaledTime(p.Bool("unscaledTime"));
}

}  // namespace

void RegisterBuiltinComponents() {
  // Canvas: sortingOrder, overrideSorting.
  ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, const TemplateProps& p) {
    c.SetSortingOrder(p.Int("sortingOrder"));
    c.SetOverrideSorting(p.Bool("overrideSorting"));
  });
  // CanvasGroup: alpha, blocksRaycasts, interactable, ignoreParentGroups.
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const TemplateProps& p) {
    g.SetAlpha(p.Number("alpha", 1));
    g.SetBlocksRaycasts(p.Bool("blocksRaycasts", true));
    g.SetInteractable(p.Bool("interactable", true));
    g.SetIgnoreParentGroups(p.Bool("ignoreParentGroups"));
  });
  // RectMask2D: padding [left, bottom, right, top].
  ComponentRegistry::Register<RectMask2D>("RectMask2D", [](RectMask2D& m, const TemplateProps& p) {
    std::vector<float> pad = p.Numbers("padding");
    if (pad.size() == 4) m.SetPadding({pad[0], pad[1], pad[2], pad[3]});
    else if (!pad.empty()) p.Error("'padding' should be [left, bottom, right, top]");
  });
  ComponentRegistry::Register<Image>("Image", ConfigureImage);
  // RawImage: color, alpha, raycastTarget, texture (resource path), uvRect [x, y, w, h], nativeSize.
  ComponentRegistry::Register<RawImage>("RawImage", [](RawImage& r, const TemplateProps& p) {
    ConfigureGraphic(r, p);
    if (p.Has("texture")) r.SetTexturePath(p.String("texture"));
    std::vector<float> uv = p.Numbers("uvRect");
    if (uv.size() == 4) r.SetUvRect({uv[0], uv[1], uv[2], uv[3]});
    else if (!uv.empty()) p.Error("'uvRect' should be [x, y, width, height]");
    if (p.Bool("nativeSize")) r.SetNativeSize();
  });
  ComponentRegistry::Register<Animation>("Animation", ConfigureAnimation);
  // VideoPlayer: frames (sprite paths) + fps, or child + clip; length, loop, playOnEnable, unscaledTime.
  ComponentRegistry::Register<VideoPlayer>("VideoPlayer", [](VideoPlayer& v, const TemplateProps& p) {
    if (p.Has("frames")) v.SetImageSequence(p.Strings("frames"), p.Number("fps", 12));
    if (p.Has("clip")) v.SetAnimatedClip(p.String("child"), p.String("clip"));
    if (p.Has("length")) v.SetLength(p.Number("length"));
    if (p.Has("loop")) v.SetLoop(p.Bool("loop"));
    if (p.Has("playOnEnable")) v.SetPlayOnEnable(p.Bool("playOnEnable"));
    if (p.Has("unscaledTime")) v.SetUnscaledTime(p.Bool("unscaledTime"));
  });
}

}  // namespace platform
