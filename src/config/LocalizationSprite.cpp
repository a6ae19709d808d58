/*
 * Swaps an Image between two sprite references as the game language changes. Start finds the
 * Image, saves what it showed and applies the saved language; after that a bus event or a late
 * OnEnable goes through ChangeLanguage to Apply. The subscription lasts from OnEnable to
 * OnDisable, so a disabled widget hears nothing and compares languages on its return.
 */
#include "config/LocalizationSprite.h"

#include "config/DDebug.h"
#include "core/GL_GameEvent.h"
#include "platform/GameObject.h"
#include "save/GL_CoreData.h"

namespace {
// Sets `image` to the sprite `ref` names, in the Image template's notation.
void ShowRef(platform::Image& image, const std::string& ref) {
  // "UI/Main#title" splits at the first '#' into atlas "UI/Main" and sprite "title".
  if (size_t hash = ref.find('#'); hash != std::string::npos)
    image.SetAtlasSprite(ref.substr(0, hash), ref.substr(hash + 1));
  else
    image.SetSpritePath(ref);
}
}  // namespace

// [SECTION] Language

void LocalizationSprite::ChangeLanguage(ELanguage lan) {
  _curLanguage = lan;
  // Apply picks the reference from _curLanguage, so the assignment has to come first.
  Apply();
}

void LocalizationSprite::Apply() {
  platform::Image* image = _image.Get();
  if (!image) return;
  const std::string& ref = _curLanguage == ELanguage::CN ? cnSprite : enSprite;
  if (!ref.empty()) ShowRef(*image, ref);
  else if (!_ownSource.empty()) ShowRef(*image, _ownSource);
  else image->SetSprite(_ownSprite);
  if (setNativeSize) image->SetNativeSize();
}

// [SECTION] Engine

void LocalizationSprite::Start() {
  _image = platform::Weak<platform::Image>(GetGameObject()->GetComponent<platform::Image>());
  if (platform::Image* image = _image.Get()) {
    // Both must be saved before the first Apply overwrites what the Image shows. The sprite object
    // serves as fallback only when the source text is empty.
    _ownSprite = image->GetSprite();
    _ownSource = image->SpriteSource();
  } else {
    DDebug::LogWarning("~~~LocalizationSprite on '", GetGameObject()->Name(),
                       "': no Image on its object; add one or remove the widget");
  }
  _curLanguage = GL_CoreData::instance().Language();
  Apply();
  _hasStarted = true;
}

void LocalizationSprite::OnEnable() {
  GL_GameEvent::instance().RegisterEvent(EEventID::EID_ChangeLanguage,
                                         EventCallBack(this, &LocalizationSprite::OnChangeLanguage));
  // A form hidden while the language changed must not come back with the other picture.
  ELanguage now = GL_CoreData::instance().Language();
  // Before Start there is no Image to set, and Start reads the current language itself.
  if (_hasStarted && now != _curLanguage) ChangeLanguage(now);
}

void LocalizationSprite::OnDisable() {
  if (GL_GameEvent* bus = GL_GameEvent::Current())
    bus->UnregisterEvent(EEventID::EID_ChangeLanguage, EventCallBack(this, &LocalizationSprite::OnChangeLanguage));
}

void LocalizationSprite::OnChangeLanguage(EventParamPtr param) {
  // Only a language payload says which picture to show.
  if (auto lan = std::dynamic_pointer_cast<EventParam<ELanguage>>(param)) ChangeLanguage(lan->_param());
}
