#pragma once
// A picture with a Chinese and an English version: the Image on the same object shows cnSprite
// while the language is Chinese and enSprite for every other language, set when the widget starts
// and again on every language change while enabled (a widget disabled during a change catches up
// when it is enabled again). A version left empty shows the Image's own sprite.
//
// Template: { "type": "LocalizationSprite", "cnSprite": "UI/Main/title_cn", "enSprite": "UI/Main/title_en" }
// (properties in LocalizationComponents.h).

#include <memory>
#include <string>

#include "config/ELanguage.h"
#include "core/EventParam.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class LocalizationSprite : public platform::Copyable<LocalizationSprite> {
public:
  LocalizationSprite() = default;
  // A copy has the same sprites and size setting and starts afresh.
  LocalizationSprite(const LocalizationSprite& o)
      : Copyable(o), cnSprite(o.cnSprite), enSprite(o.enSprite), setNativeSize(o.setNativeSize) {}

  // [SECTION] Template settings

  // Sprites as the Image template takes them: a path, or "atlasPath#name"; empty: the Image's own.
  std::string cnSprite;
  std::string enSprite;
  // Resize the node to the shown sprite's own size.
  bool setNativeSize = true;

  // [SECTION] Language

  // Remembers `lan` and shows its sprite.
  void ChangeLanguage(ELanguage lan);
  ELanguage CurLanguage() const { return _curLanguage; }
  // The Image it sets (null before it starts, or when the object has none).
  platform::Image* ImageComponent() const { return _image.Get(); }

  // [SECTION] Engine

  void Start() override;
  // Subscribes to EID_ChangeLanguage; a started widget that missed a change takes it now.
  void OnEnable() override;
  void OnDisable() override;

private:
  void Apply();
  void OnChangeLanguage(EventParamPtr param);

  platform::Weak<platform::Image> _image;
  // What the Image showed before the widget first set it: shown for an empty version.
  std::shared_ptr<platform::Sprite> _ownSprite;
  std::string _ownSource;
  ELanguage _curLanguage = ELanguage::CN;
  bool _hasStarted = false;
};
