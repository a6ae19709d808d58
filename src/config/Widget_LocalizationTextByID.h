#pragma once
// A localized label: writes the text of its text id (TableText, through LanguageMgr) into the
// Text on the same object when it starts, and again on every language change while enabled.
// A widget that was disabled during a change catches up when it is enabled again.
//
// Template: { "type": "Widget_LocalizationTextByID", "id": "Common_Confirm", "isBold": true }
// (properties in LocalizationComponents.h).

#include <string>

#include "config/ELanguage.h"
#include "core/EventParam.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"

class Widget_LocalizationTextByID : public platform::Copyable<Widget_LocalizationTextByID> {
public:
  Widget_LocalizationTextByID() = default;
  // A copy has the same template settings and starts afresh.
  Widget_LocalizationTextByID(const Widget_LocalizationTextByID& o)
      : Copyable(o), cnFontPath(o.cnFontPath), enFontPath(o.enFontPath), _id(o._id), _isMeshText(o._isMeshText),
        _isMeshTextUI(o._isMeshTextUI), isBold(o.isBold) {}

  // [SECTION] Template settings

  // The text id (surrounding spaces are trimmed at lookup).
  const std::string& Id() const { return _id; }
  void SetId(std::string id) { _id = std::move(id); }
  // The label is drawn by another kind of text renderer: the widget then never writes the text.
  bool IsMeshText() const { return _isMeshText; }
  void SetIsMeshText(bool on) { _isMeshText = on; }
  bool IsMeshTextUI() const { return _isMeshTextUI; }
  void SetIsMeshTextUI(bool on) { _isMeshTextUI = on; }
  // Makes the Text bold when the widget starts (a false leaves the Text's own style).
  bool IsBold() const { return isBold; }
  void SetIsBold(bool on) { isBold = on; }
  // Fonts per language; kept for templates that name them, nothing reads them.
  std::string cnFontPath;
  std::string enFontPath;

  // [SECTION] Language

  // Writes the text of the trimmed id in `lan` into the Text (unless a renderer flag is set or
  // there is no Text) and remembers `lan`.
  void ChangeLanguage(ELanguage lan);
  // The language of the text last written.
  ELanguage CurLanguage() const { return _curLanguage; }
  // The Text it writes (null before it starts, or when the object has none).
  platform::Text* TextComponent() const { return text.Get(); }

  // `id` without leading and trailing spaces, tabs, line breaks and ideographic spaces.
  static std::string TrimId(const std::string& id);

  // [SECTION] Engine

  void Start() override;
  // Subscribes to EID_ChangeLanguage; a started widget that missed a change takes it now.
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnChangeLanguage(EventParamPtr param);
  bool DrawnElsewhere() const { return _isMeshText || _isMeshTextUI; }

  std::string _id;
  bool _isMeshText = false;
  bool _isMeshTextUI = false;
  bool isBold = false;
  platform::Weak<platform::Text> text;
  ELanguage _curLanguage = ELanguage::CN;
  bool _hasStarted = false;
};
