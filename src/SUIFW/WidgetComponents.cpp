// The widgets' template properties. Colours take "#rrggbb", "#rrggbbaa", [r, g, b, a] or
// "$theme"; sprites take a path or "atlasPath#name" as an Image's sprite does; node references
// are paths from the component's node ("Label", "../Frame", "/Root/Child", see NodeRef).
//
// UI_Button: the properties of every Selectable (interactable, target, transition, normalColor,
//   highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier, fadeDuration)
//   and playIdle (default true).
// UI_TextChangeColor: enableTextColor, enableOutlineColor, enableShadowColor, disableTextColor,
//   disableOutlineColor, disableShadowColor. A look is set when any of its three colours is given;
//   the others of that look default to white text, black outline, half-transparent black shadow.
// UI_ImageChangeColor: enableSprite, disableSprite.
// UI_NumberImage: sprites ([10 sprites, digit 0 first]), pointSprite, monetarySprite, root (node;
//   default: the first child).
// CanvasMask, NameMask, LevelItem: none.
// ParticleMask: rect (node of the clip), isStart, isEnable, isDelay, delayTime (default 0.5),
//   isAbsolutePosition.
// ImgUV: playSpeed (default 0.1).
// SlideList: item (node of the row template), dir ("vertical"), count, itemInterval.
// ScrollViweCenterOnChild: centerDur (default 0.5).

#include "SUIFW/WidgetComponents.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SUIFW/CanvasMask.h"
#include "SUIFW/Helps/ImgUV.h"
#include "SUIFW/LevelItem.h"
#include "SUIFW/NameMask.h"
#include "SUIFW/ParticleMask.h"
#include "SUIFW/STextColorInfo.h"
#include "SUIFW/ScrollViweCenterOnChild.h"
#include "SUIFW/SlideList.h"
#include "SUIFW/UI_Button.h"
#include "SUIFW/UI_ImageChangeColor.h"
#include "SUIFW/UI_NumberImage.h"
#include "SUIFW/UI_TextChangeColor.h"
#include "platform/base/Log.h"
#include "platform/ui/BuiltinComponents.h"
#include "platform/render/SpriteLoader.h"
#include "platform/ui/BuiltinComponents.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/NodeRef.h"
#include "platform/ui/TemplateProps.h"

using platform::Color;
using platform::ComponentRegistry;
using platform::NodeRef;
using platform::Sprite;
using platform::TemplateProps;

namespace {

// [SECTION] Property helpers

NodeRef Ref(const TemplateProps& p, const std::string& key) { return {p.String(key), p.Root()}; }

// The sprite `source` names ("path" or "atlas#name"); a missing one is one error naming the node.
std::shared_ptr<Sprite> LoadSprite(const TemplateProps& p, const std::string& key, const std::string& source) {
  if (source.empty()) return nullptr;
  auto sprite = platform::SpriteLoader::FindSource(source);
  if (!sprite) p.Error(platform::Cat("'", key, "': ", sprite.error()));
  return sprite ? *sprite : nullptr;
}

std::shared_ptr<Sprite> SpriteProp(const TemplateProps& p, const std::string& key) {
  return p.Has(key) ? LoadSprite(p, key, p.String(key)) : nullptr;
}

// The look `prefix` ("enable" or "disable") when any of its colours is given.
std::optional<SUIFW::STextColorInfo> TextLook(const TemplateProps& p, const std::string& prefix) {
  const std::string text = prefix + "TextColor", outline = prefix + "OutlineColor", shadow = prefix + "ShadowColor";
  if (!p.Has(text) && !p.Has(outline) && !p.Has(shadow)) return std::nullopt;
  SUIFW::STextColorInfo info;
  info.textColor = p.ColorValue(text, info.textColor);
  info.outlineColor = p.ColorValue(outline, info.outlineColor);
  info.shadowColor = p.ColorValue(shadow, info.shadowColor);
  return info;
}


// [SECTION] Buttons and looks

void RegisterButtons() {
  ComponentRegistry::Register<SUIFW::UI_Button>("UI_Button", [](SUIFW::UI_Button& b, const TemplateProps& p) {
    platform::ConfigureSelectable(b, p);
    b.SetPlayIdle(p.Bool("playIdle", true));
  });
  ComponentRegistry::Register<SUIFW::UI_TextChangeColor>(
      "UI_TextChangeColor", [](SUIFW::UI_TextChangeColor& t, const TemplateProps& p) {
        t.SetEnableInfo(TextLook(p, "enable"));
        t.SetDisableInfo(TextLook(p, "disable"));
      });
  ComponentRegistry::Register<SUIFW::UI_ImageChangeColor>(
      "UI_ImageChangeColor", [](SUIFW::UI_ImageChangeColor& i, const TemplateProps& p) {
        i.SetEnableSprite(SpriteProp(p, "enableSprite"));
        i.SetDisableSprite(SpriteProp(p, "disableSprite"));
      });
  ComponentRegistry::Register<UI_NumberImage>("UI_NumberImage", [](UI_NumberImage& n, const TemplateProps& p) {
    if (p.Has("sprites")) {
      std::vector<std::string> names = p.Strings("sprites");
      if (names.size() != 10) p.Error("'sprites' should list 10 sprites, digit 0 first");
      std::vector<std::shared_ptr<Sprite>> sprites;
      for (const std::string& name : names) sprites.push_back(LoadSprite(p, "sprites", name));
      n.SetSprites(std::move(sprites));
    }
    n.SetPointSprite(SpriteProp(p, "pointSprite"));
    n.SetMonetarySprite(SpriteProp(p, "monetarySprite"));
    if (p.Has("root")) n.SetRootRef(Ref(p, "root"));
  });
}

// [SECTION] Masks and effects

void RegisterMasks() {
  ComponentRegistry::Register<CanvasMask>("CanvasMask");
  ComponentRegistry::Register<NameMask>("NameMask");
  ComponentRegistry::Register<ParticleMask>("ParticleMask", [](ParticleMask& m, const TemplateProps& p) {
    if (p.Has("rect")) m.SetRectTransRef(Ref(p, "rect"));
    m.isStart = p.Bool("isStart", false);
    m.isEnable = p.Bool("isEnable", false);
    m.isDelay = p.Bool("isDelay", false);
    m.delayTime = p.Number("delayTime", m.delayTime);
    m._isAbsolutePosition = p.Bool("isAbsolutePosition", false);
  });
  ComponentRegistry::Register<SUIFW::Helps::ImgUV>("ImgUV", [](SUIFW::Helps::ImgUV& u, const TemplateProps& p) {
    u.SetPlaySpeed(p.Number("playSpeed", u.PlaySpeed()));
  });
}

// [SECTION] Lists and pagers

void RegisterLists() {
  ComponentRegistry::Register<LevelItem>("LevelItem");
  ComponentRegistry::Register<SlideList>("SlideList", [](SlideList& s, const TemplateProps& p) {
    if (p.Has("item")) s.SetItemRef(Ref(p, "item"));
    if (p.Has("dir") && p.String("dir") != "vertical")
      p.Error(platform::Cat("'dir' is '", p.String("dir"), "'; expected vertical"));
    const int count = p.Int("count", 0);
    if (count < 0) p.Error("'count' should not be negative");
    s.mCount = count > 0 ? static_cast<uint32_t>(count) : 0;
    s.mItemInterval = p.Number("itemInterval", 0);
  });
  ComponentRegistry::Register<ScrollViweCenterOnChild>(
      "ScrollViweCenterOnChild",
      [](ScrollViweCenterOnChild& c, const TemplateProps& p) { c.centerDur = p.Number("centerDur", c.centerDur); });
}

}  // namespace

void WidgetComponents::Register() {
  RegisterButtons();
  RegisterMasks();
  RegisterLists();
}
