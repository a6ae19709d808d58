// The engine's own component types for templates, each with the properties it reads. Colours
// take "#rrggbb", "#rrggbbaa", [r, g, b, a] or "$theme"; numbers take "$theme" names too. Node
// references are paths from the component's node ("Label", "../Group", "/Root/Child", see NodeRef).
//
// Every Graphic (Text, Image, RawImage): color, raycastTarget.
// Text: text, fontSize, bold, alignment (upper-left .. lower-right, or center), horizontalOverflow
//   (wrap | overflow), verticalOverflow (truncate | overflow), lineSpacing, richText, bestFit,
//   bestFitMinSize.  Outline: color, distance (number or [x, y]).  Shadow: color, distance ([x, y]).
// Image: sprite (path, or "atlasPath#name"), imageType (simple | sliced | filled), fillAmount,
//   preserveAspect, fillCenter, nativeSize, radius, ellipse, gradient ([from, to]),
//   gradientDirection (vertical | horizontal), border, borderColor.
// RawImage: texture, uvRect ([x, y, w, h]), nativeSize.
// Canvas: sortingOrder, overrideSorting.  CanvasGroup: alpha, blocksRaycasts, interactable,
//   ignoreParentGroups.  RectMask2D: padding ([left, bottom, right, top]).
// Every Selectable (Button, Toggle, InputField): interactable, target (node of the tinted graphic),
//   transition (none | tint), normalColor, highlightedColor, pressedColor, selectedColor,
//   disabledColor, colorMultiplier, fadeDuration.
// Toggle: isOn, graphic (node), group (node).  ToggleGroup: allowSwitchOff.
// InputField: text, characterLimit, contentType (standard | integer), textComponent (node),
//   placeholder (node), caretColor, caretWidth.
// ScrollRect: content (node), viewport (node), horizontal, vertical, movementType (unrestricted |
//   elastic | clamped), elasticity, inertia, decelerationRate, scrollSensitivity.
// HorizontalLayoutGroup, VerticalLayoutGroup: padding (number or [left, bottom, right, top]),
//   spacing, childAlignment, controlChildWidth, controlChildHeight, forceExpandWidth,
//   forceExpandHeight.
// GridLayoutGroup: padding, cellSize, spacing ([x, y]), startCorner (upper-left | upper-right |
//   lower-left | lower-right), startAxis (horizontal | vertical), childAlignment, constraint
//   (flexible | fixed-columns | fixed-rows), constraintCount.
// ContentSizeFitter: horizontalFit, verticalFit (unconstrained | min | preferred).
// UIGallery: none (it finds its nodes by name, see UIGallery.h).

#include "platform/ui/BuiltinComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/base/JsonValue.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIGallery.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {

namespace {

// [SECTION] Property helpers

// The enum value named by the string property `key`; an unknown name logs the choices.
template <class E>
E Choice(const TemplateProps& p, const std::string& key, std::initializer_list<std::pair<const char*, E>> names,
         E fallback) {
  // An absent property is normal and returns the fallback without a log; one that is present but
  // matches nothing also returns the fallback, after an error below.
  if (!p.Has(key)) return fallback;
  std::string value = p.String(key);
  std::string known;
  // Names are compared exactly, case included, and the first match wins. Two names may share one
  // value, as "middle-center" and "center" do in Anchor.
  for (auto& [name, e] : names) {
    if (value == name) return e;
    // Collects the choices while searching, so the list is complete just when nothing matched and
    // the message needs it: "none" and "tint" become "none | tint".
    known += known.empty() ? name : std::string(" | ") + name;
  }
  p.Error(Cat("'", key, "' is '", value, "'; expected ", known));
  return fallback;
}

// Serves both the alignment of Text and the childAlignment of the layout groups, so a name added
// here becomes valid for all of them. "center" is a second spelling of "middle-center", and both
// show up in the error message.
TextAnchor Anchor(const TemplateProps& p, const std::string& key, TextAnchor fallback) {
  return Choice<TextAnchor>(p, key,
                            {{"upper-left", TextAnchor::UpperLeft},
                             {"upper-center", TextAnchor::UpperCenter},
                             {"upper-right", TextAnchor::UpperRight},
                             {"middle-left", TextAnchor::MiddleLeft},
                             {"middle-center", TextAnchor::MiddleCenter},
                             {"center", TextAnchor::MiddleCenter},
                             {"middle-right", TextAnchor::MiddleRight},
                             {"lower-left", TextAnchor::LowerLeft},
                             {"lower-center", TextAnchor::LowerCenter},
                             {"lower-right", TextAnchor::LowerRight}},
                            fallback);
}

// A number for every side, or [left, bottom, right, top] as rect offsets are written.
RectOffset Padding(const TemplateProps& p, const std::string& key) {
  // Goes by the JSON type of the raw value, because one property accepts two shapes. An absent one
  // gives a default RectOffset and no error.
  const JsonValue& raw = p.Raw(key);
  if (raw.IsNull()) return {};
  // A string counts as a single number here because numbers may be written as "$theme" names,
  // which p.Number resolves.
  if (raw.IsNumber() || raw.IsString()) {
    float n = p.Number(key);
    return {n, n, n, n};
  }
  // Anything else must yield exactly four numbers. A list of another length is reported and
  // treated as if no padding had been written, rather than applied to some of the sides.
  std::vector<float> v = p.Numbers(key);
  if (v.size() != 4) {
    p.Error(Cat("'", key, "' should be a number or [left, bottom, right, top]"));
    return {};
  }
  // The property's order differs from the order RectOffset is filled in, which is left, right,
  // top, bottom. [1, 2, 3, 4] means left 1, bottom 2, right 3, top 4 and so becomes {1, 3, 4, 2}.
  return {v[0], v[2], v[3], v[1]};
}

// Reads the "distance" shared by Outline and Shadow; `outline` matters just for the single-number
// form. The fallback is the effect's current distance, so leaving the property out changes
// nothing.
Vec2 Distance(const TemplateProps& p, Vec2 fallback, bool outline) {
  const JsonValue& raw = p.Raw("distance");
  if (raw.IsNull()) return fallback;
  if (raw.IsNumber() || raw.IsString()) {
    float n = p.Number("distance");
    // With y running up, a shadow's single number has to be negated in y to fall down and to the
    // right: 2 gives (2, -2) for a Shadow but (2, 2) for an Outline.
    return outline ? Vec2{n, n} : Vec2{n, -n};
  }
  return p.Vec2Value("distance", fallback);
}

// Keeps the path together with the template's root, which a path such as "/Root/Child" needs.
// Callers check p.Has first, so that a property left out does not overwrite the component's
// reference with an empty path.
NodeRef Ref(const TemplateProps& p, const std::string& key) { return {p.String(key), p.Root()}; }

// The part common to Text, Image and RawImage. The graphic's current values are the fallbacks, so
// a property the template omits keeps what the component was constructed with.
void ConfigureGraphic(Graphic& g, const TemplateProps& p) {
  g.SetColor(p.ColorValue("color", g.GetColor()));
  g.SetRaycastTarget(p.Bool("raycastTarget", g.RaycastTarget()));
}

}  // namespace

// Stands outside the unnamed namespace, which is closed before it and reopened after it, because
// the header offers it to controls defined elsewhere. Button, Toggle and InputField call it before
// reading their own properties.
void ConfigureSelectable(Selectable& s, const TemplateProps& p) {
  // Unlike the colours below, this has a fixed fallback: a template that says nothing sets the
  // control to interactable, whatever its state was.
  s.SetInteractable(p.Bool("interactable", true));
  // Without "target" the setter is not called, so the control keeps the target graphic reference
  // it already has.
  if (p.Has("target")) s.SetTargetGraphicRef(Ref(p, "target"));
  s.SetTransition(Choice<SelectableTransition>(
      p, "transition", {{"none", SelectableTransition::None}, {"tint", SelectableTransition::ColorTint}},
      SelectableTransition::ColorTint));
  // Works on a copy of the control's colours, each entry falling back to itself. A template that
  // gives just "pressedColor" therefore changes that one and keeps the other colours, the
  // multiplier and the fade time.
  ColorBlock c = s.Colors();
  c.normal = p.ColorValue("normalColor", c.normal);
  c.highlighted = p.ColorValue("highlightedColor", c.highlighted);
  c.pressed = p.ColorValue("pressedColor", c.pressed);
  c.selected = p.ColorValue("selectedColor", c.selected);
  c.disabled = p.ColorValue("disabledColor", c.disabled);
  c.colorMultiplier = p.Number("colorMultiplier", c.colorMultiplier);
  c.fadeDuration = p.Number("fadeDuration", c.fadeDuration);
  // The finished block is handed over in one call; without it the edits above would stay in the
  // local copy and be lost.
  s.SetColors(c);
}

namespace {

// Takes the common base class, so the horizontal and the vertical group read the same properties
// with the same defaults. These are fixed values rather than the group's current ones: sizes are
// not controlled, but forced expansion is on in both directions, so a template wanting tightly
// packed children must switch it off.
void ConfigureRowOrColumn(HorizontalOrVerticalLayoutGroup& g, const TemplateProps& p) {
  g.SetPadding(Padding(p, "padding"));
  g.SetSpacing(p.Number("spacing", 0));
  g.SetChildAlignment(Anchor(p, "childAlignment", TextAnchor::UpperLeft));
  g.SetChildControlWidth(p.Bool("controlChildWidth", false));
  g.SetChildControlHeight(p.Bool("controlChildHeight", false));
  g.SetChildForceExpandWidth(p.Bool("forceExpandWidth", true));
  g.SetChildForceExpandHeight(p.Bool("forceExpandHeight", true));
}

// An axis the template does not mention, or names wrongly, becomes Unconstrained, so width and
// height are each opted in separately.
FitMode Fit(const TemplateProps& p, const std::string& key) {
  return Choice<FitMode>(p, key,
                         {{"unconstrained", FitMode::Unconstrained},
                          {"min", FitMode::MinSize},
                          {"preferred", FitMode::PreferredSize}},
                         FitMode::Unconstrained);
}

// [SECTION] Graphics

void RegisterGraphics() {
  // Each Register call ties a template name to a component class and to the function that copies
  // the properties into a component of that class. The name is what templates write, so renaming
  // it breaks those that use it.
  ComponentRegistry::Register<Text>("Text", [](Text& t, const TemplateProps& p) {
    ConfigureGraphic(t, p);
    t.SetText(p.String("text"));
    // The size falls back to the component's own value, while the properties below use constants
    // that repeat the defaults in TextStyle. If a default changes there, change it here as well,
    // or texts from templates will still get the old one.
    t.SetFontSize(p.Int("fontSize", t.FontSize()));
    t.SetBold(p.Bool("bold", false));
    t.SetAlignment(Anchor(p, "alignment", TextAnchor::UpperLeft));
    t.SetHorizontalOverflow(Choice<HorizontalWrapMode>(
        p, "horizontalOverflow", {{"wrap", HorizontalWrapMode::Wrap}, {"overflow", HorizontalWrapMode::Overflow}},
        HorizontalWrapMode::Wrap));
    t.SetVerticalOverflow(Choice<VerticalWrapMode>(
        p, "verticalOverflow", {{"truncate", VerticalWrapMode::Truncate}, {"overflow", VerticalWrapMode::Overflow}},
        VerticalWrapMode::Truncate));
    t.SetLineSpacing(p.Number("lineSpacing", 1));
    t.SetSupportRichText(p.Bool("richText", true));
    // Both values go in together. The minimum is read even when bestFit is off, and 10 matches
    // bestFitMinSize in TextStyle.
    t.SetBestFit(p.Bool("bestFit", false), p.Int("bestFitMinSize", 10));
  });
  ComponentRegistry::Register<Outline>("Outline", [](Outline& o, const TemplateProps& p) {
    o.SetEffectColor(p.ColorValue("color", o.EffectColor()));
    // The final argument selects the outline reading of a single number: the same distance on both
    // axes.
    o.SetEffectDistance(Distance(p, o.EffectDistance(), true));
  });
  ComponentRegistry::Register<Shadow>("Shadow", [](Shadow& s, const TemplateProps& p) {
    s.SetEffectColor(p.ColorValue("color", s.EffectColor()));
    // Here a single number is read as a shadow offset, with y negated.
    s.SetEffectDistance(Distance(p, s.EffectDistance(), false));
  });
  ComponentRegistry::Register<Image>("Image", [](Image& img, const TemplateProps& p) {
    ConfigureGraphic(img, p);
    // A sprite that cannot be set is reported, but the remaining properties are still applied, so
    // the image keeps its type, shape and border settings.
    if (auto sprite = img.TrySetSpriteSource(p.String("sprite")); !sprite)
      p.Error(Cat(sprite.error(), "; the image draws nothing"));
    img.SetType(Choice<ImageType>(
        p, "imageType", {{"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}, {"filled", ImageType::Filled}},
        ImageType::Simple));
    img.SetFillAmount(p.Number("fillAmount", 1));
    img.SetPreserveAspect(p.Bool("preserveAspect", false));
    img.SetFillCenter(p.Bool("fillCenter", true));
    // Edits a copy of the shape and stores it back, so whatever the template does not set
    // survives.
    ShapeStyle shape = img.Shape();
    shape.radius = p.Number("radius", shape.radius);
    // Can only turn the ellipse on. With "ellipse" false or absent the kind stays as it was,
    // instead of being reset to some other shape.
    if (p.Bool("ellipse", false)) shape.kind = ShapeKind::Ellipse;
    img.SetShape(shape);
    // gradientDirection is looked at only inside this branch, so without a gradient it has no
    // effect and a misspelt value is not reported.
    if (p.Has("gradient")) {
      const JsonValue& g = p.Raw("gradient");
      // The array and its length are checked before At is used. A wrong shape and a colour that
      // cannot be parsed both leave the optional empty, so a single test further down covers them.
      auto from = g.IsArray() && g.Size() == 2 ? Theme::ParseColor(g.At(0)) : std::nullopt;
      auto to = g.IsArray() && g.Size() == 2 ? Theme::ParseColor(g.At(1)) : std::nullopt;
      GradientDirection dir = Choice<GradientDirection>(
          p, "gradientDirection",
          {{"vertical", GradientDirection::Vertical}, {"horizontal", GradientDirection::Horizontal}},
          GradientDirection::Vertical);
      // Both colours are needed. If either is bad the gradient is not set at all, and the image
      // keeps its plain colour from ConfigureGraphic.
      if (from && to) img.SetGradient(*from, *to, dir);
      else p.Error("'gradient' should be [fromColour, toColour]");
    }
    // borderColor is read only along with a border, and is black when left out.
    if (p.Has("border")) img.SetBorder(p.Number("border"), p.ColorValue("borderColor", Color::Black()));
    // Kept last so that the sprite source and the image type are already in place when the native
    // size is asked for. False leaves the size alone.
    if (p.Bool("nativeSize", false)) img.SetNativeSize();
  });
  ComponentRegistry::Register<RawImage>("RawImage", [](RawImage& img, const TemplateProps& p) {
    ConfigureGraphic(img, p);
    // An absent texture is no error: a RawImage may get its texture from code later.
    if (p.Has("texture")) {
      auto texture = SpriteLoader::FindTexture(p.String("texture"));
      // A failed lookup stores a null texture explicitly, and the error that follows names the
      // reason.
      img.SetTexture(texture ? *texture : nullptr);
      if (!texture) p.Error(Cat(texture.error(), "; the image draws nothing"));
    }
    if (p.Has("uvRect")) {
      // Exactly four numbers are needed; otherwise the component keeps the uv rectangle it had.
      std::vector<float> uv = p.Numbers("uvRect");
      if (uv.size() == 4) img.SetUvRect({uv[0], uv[1], uv[2], uv[3]});
      else p.Error("'uvRect' should be [x, y, width, height]");
    }
    // Must follow the texture, for the same reason as in Image.
    if (p.Bool("nativeSize", false)) img.SetNativeSize();
  });
}

// [SECTION] Canvas parts

void RegisterCanvasParts() {
  ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, const TemplateProps& p) {
    c.SetSortingOrder(p.Int("sortingOrder", 0));
    c.SetOverrideSorting(p.Bool("overrideSorting", false));
  });
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const TemplateProps& p) {
    g.SetAlpha(p.Number("alpha", 1));
    g.SetBlocksRaycasts(p.Bool("blocksRaycasts", true));
    g.SetInteractable(p.Bool("interactable", true));
    g.SetIgnoreParentGroups(p.Bool("ignoreParentGroups", false));
  });
  ComponentRegistry::Register<RectMask2D>("RectMask2D", [](RectMask2D& m, const TemplateProps& p) {
    // Returning early leaves the mask's own padding untouched when the template gives none.
    if (!p.Has("padding")) return;
    std::vector<float> v = p.Numbers("padding");
    // The numbers are passed on in the order they are written. This differs from the Padding
    // helper, which reorders them for RectOffset, so the two are not interchangeable.
    if (v.size() == 4) m.SetPadding({v[0], v[1], v[2], v[3]});
    else p.Error("'padding' should be [left, bottom, right, top]");
  });
}

// [SECTION] Controls

void RegisterControls() {
  // A Button has no properties beyond those of a Selectable.
  ComponentRegistry::Register<Button>("Button", [](Button& b, const TemplateProps& p) { ConfigureSelectable(b, p); });
  ComponentRegistry::Register<Toggle>("Toggle", [](Toggle& t, const TemplateProps& p) {
    ConfigureSelectable(t, p);
    // The initial state goes in through the WithoutNotify setter, as the InputField's text does;
    // with a notifying one, building a node from its template would count as a change.
    t.SetIsOnWithoutNotify(p.Bool("isOn", false));
    if (p.Has("graphic")) t.SetGraphicRef(Ref(p, "graphic"));
    if (p.Has("group")) t.SetGroupRef(Ref(p, "group"));
  });
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, const TemplateProps& p) {
    g.SetAllowSwitchOff(p.Bool("allowSwitchOff", false));
  });
  ComponentRegistry::Register<InputField>("InputField", [](InputField& f, const TemplateProps& p) {
    ConfigureSelectable(f, p);
    // The limit and the content type are set ahead of the text, so both rules are in place when
    // the initial text arrives. Keep this order.
    f.SetCharacterLimit(p.Int("characterLimit", 0));
    f.SetContentType(Choice<InputContentType>(
        p, "contentType", {{"standard", InputContentType::Standard}, {"integer", InputContentType::IntegerNumber}},
        InputContentType::Standard));
    f.SetTextWithoutNotify(p.String("text"));
    if (p.Has("textComponent")) f.SetTextComponentRef(Ref(p, "textComponent"));
    if (p.Has("placeholder")) f.SetPlaceholderRef(Ref(p, "placeholder"));
    f.SetCaretColor(p.ColorValue("caretColor", f.CaretColor()));
    f.SetCaretWidth(p.Number("caretWidth", f.CaretWidth()));
  });
  // Registered without a configuring function, since it reads no properties.
  ComponentRegistry::Register<UIGallery>("UIGallery");
  ComponentRegistry::Register<ScrollRect>("ScrollRect", [](ScrollRect& s, const TemplateProps& p) {
    if (p.Has("content")) s.SetContentRef(Ref(p, "content"));
    if (p.Has("viewport")) s.SetViewportRef(Ref(p, "viewport"));
    // Scrolling is on in both directions unless switched off, so a purely vertical list has to say
    // "horizontal": false.
    s.SetHorizontal(p.Bool("horizontal", true));
    s.SetVertical(p.Bool("vertical", true));
    s.SetMovementType(Choice<ScrollMovementType>(p, "movementType",
                                                 {{"unrestricted", ScrollMovementType::Unrestricted},
                                                  {"elastic", ScrollMovementType::Elastic},
                                                  {"clamped", ScrollMovementType::Clamped}},
                                                 ScrollMovementType::Elastic));
    // Elasticity, deceleration rate and sensitivity fall back to the component's own values, so
    // those defaults live in ScrollRect and need no copy here.
    s.SetElasticity(p.Number("elasticity", s.Elasticity()));
    s.SetInertia(p.Bool("inertia", true));
    s.SetDecelerationRate(p.Number("decelerationRate", s.DecelerationRate()));
    s.SetScrollSensitivity(p.Number("scrollSensitivity", s.ScrollSensitivity()));
  });
}

// [SECTION] Layout

void RegisterLayout() {
  // The lambdas here and below pass the group on as its base class; Register itself needs the
  // concrete type.
  ComponentRegistry::Register<HorizontalLayoutGroup>(
      "HorizontalLayoutGroup", [](HorizontalLayoutGroup& g, const TemplateProps& p) { ConfigureRowOrColumn(g, p); });
  ComponentRegistry::Register<VerticalLayoutGroup>(
      "VerticalLayoutGroup", [](VerticalLayoutGroup& g, const TemplateProps& p) { ConfigureRowOrColumn(g, p); });
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, const TemplateProps& p) {
    g.SetPadding(Padding(p, "padding"));
    // Cell size and spacing are [x, y] pairs here, whereas the spacing of a row or column is a
    // single number.
    g.SetCellSize(p.Vec2Value("cellSize", g.CellSize()));
    g.SetSpacing(p.Vec2Value("spacing", g.Spacing()));
    g.SetStartCorner(Choice<GridCorner>(p, "startCorner",
                                        {{"upper-left", GridCorner::UpperLeft},
                                         {"upper-right", GridCorner::UpperRight},
                                         {"lower-left", GridCorner::LowerLeft},
                                         {"lower-right", GridCorner::LowerRight}},
                                        GridCorner::UpperLeft));
    g.SetStartAxis(Choice<GridAxis>(p, "startAxis",
                                    {{"horizontal", GridAxis::Horizontal}, {"vertical", GridAxis::Vertical}},
                                    GridAxis::Horizontal));
    g.SetChildAlignment(Anchor(p, "childAlignment", TextAnchor::UpperLeft));
    g.SetConstraint(Choice<GridConstraint>(p, "constraint",
                                           {{"flexible", GridConstraint::Flexible},
                                            {"fixed-columns", GridConstraint::FixedColumnCount},
                                            {"fixed-rows", GridConstraint::FixedRowCount}},
                                           GridConstraint::Flexible));
    // The count is stored whatever the constraint is, including when that is flexible.
    g.SetConstraintCount(p.Int("constraintCount", g.ConstraintCount()));
  });
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& f, const TemplateProps& p) {
    f.SetHorizontalFit(Fit(p, "horizontalFit"));
    f.SetVerticalFit(Fit(p, "verticalFit"));
  });
}

}  // namespace

// The one entry point for the engine's types: a new type must be registered in one of these groups
// or templates will not know its name. No name appears in two groups, so their order does not
// matter for the names. The media types are defined in BuiltinMediaComponents.cpp.
void RegisterBuiltinComponents() {
  RegisterGraphics();
  RegisterCanvasParts();
  RegisterControls();
  RegisterLayout();
  RegisterMediaComponents();
}

}  // namespace platform
