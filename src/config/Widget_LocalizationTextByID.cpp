/*
 * Keeps a Text in step with the game language by looking its id up in LanguageMgr. Start finds the
 * Text and writes the first label; later changes arrive through the bus while the widget is
 * enabled, and OnEnable catches up on one it missed. Both routes end in ChangeLanguage, which
 * passes the language explicitly instead of relying on the manager's current one.
 */
#include "config/Widget_LocalizationTextByID.h"

#include "config/DDebug.h"
#include "config/LanguageMgr.h"
#include "core/GL_GameEvent.h"
#include "platform/GameObject.h"
#include "save/GL_CoreData.h"

// [SECTION] Language

void Widget_LocalizationTextByID::ChangeLanguage(ELanguage lan) {
  // The widget shows the language it was told, whichever of it and the manager hears a change first.
  std::optional<std::string> value = LanguageMgr::GetInstance().ShowText(TrimId(_id), lan);
  if (!DrawnElsewhere()) {
    // No value (an empty id or no text table) blanks the label, while an id the table lacks shows
    // the word "null".
    if (platform::Text* t = text.Get()) t->SetText(value.value_or(std::string()));
  }
  // Remembered even when nothing was written; otherwise OnEnable would see a difference and repeat
  // the lookup each time.
  _curLanguage = lan;
}

std::string Widget_LocalizationTextByID::TrimId(const std::string& id) {
  // Ids are typed into templates by hand, sometimes from a Chinese keyboard.
  static constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  // The view only narrows over the caller's string; the copy is made at the return.
  std::string_view s = id;
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  // Each pass drops one ASCII space character or one whole three-byte ideographic space, and a
  // pass that drops nothing ends the loop. Mixed runs therefore go completely: a tab followed by
  // an ideographic space takes two passes, then a third stops.
  for (bool trimmed = true; trimmed && !s.empty();) {
    trimmed = false;
    if (isSpace(s.front())) s.remove_prefix(1), trimmed = true;
    else if (s.starts_with(kIdeographicSpace)) s.remove_prefix(kIdeographicSpace.size()), trimmed = true;
  }
  for (bool trimmed = true; trimmed && !s.empty();) {
    trimmed = false;
    if (isSpace(s.back())) s.remove_suffix(1), trimmed = true;
    else if (s.ends_with(kIdeographicSpace)) s.remove_suffix(kIdeographicSpace.size()), trimmed = true;
  }
  return std::string(s);
}

// [SECTION] Engine

void Widget_LocalizationTextByID::Start() {
  if (!DrawnElsewhere()) {
    text = platform::Weak<platform::Text>(GetGameObject()->GetComponent<platform::Text>());
    if (platform::Text* t = text.Get()) {
      if (isBold) t->SetBold(true);
    } else {
      DDebug::LogWarning("~~~Widget_LocalizationTextByID on '", GetGameObject()->Name(), "' (id '", _id,
                         "'): no Text on its object; add one or remove the widget");
    }
  }
  // Runs without a Text too, so that _curLanguage is set before _hasStarted lets OnEnable compare
  // it.
  ChangeLanguage(GL_CoreData::instance().Language());
  _hasStarted = true;
}

void Widget_LocalizationTextByID::OnEnable() {
  GL_GameEvent::instance().RegisterEvent(EEventID::EID_ChangeLanguage,
                                         EventCallBack(this, &Widget_LocalizationTextByID::OnChangeLanguage));
  // A form hidden while the language changed must not come back in the old language.
  ELanguage now = GL_CoreData::instance().Language();
  if (_hasStarted && now != _curLanguage) ChangeLanguage(now);
}

void Widget_LocalizationTextByID::OnDisable() {
  if (GL_GameEvent* bus = GL_GameEvent::Current())
    bus->UnregisterEvent(EEventID::EID_ChangeLanguage,
                         EventCallBack(this, &Widget_LocalizationTextByID::OnChangeLanguage));
}

void Widget_LocalizationTextByID::OnChangeLanguage(EventParamPtr param) {
  // An event carrying any other payload type is ignored.
  if (auto lan = std::dynamic_pointer_cast<EventParam<ELanguage>>(param)) ChangeLanguage(lan->_param());
}
