#include "config/LanguageMgr.h"

#include "config/BuildError.h"
#include "config/DDebug.h"
#include "core/GL_GameEvent.h"
#include "platform/base/Log.h"
#include "save/GL_CoreData.h"
#include "tables/DataModuleManager.h"

namespace {
// The bus key of the manager's own language callback.
constexpr std::string_view kFollowKey = "LanguageMgr.Follow";

EventCallBack FollowCallback(LanguageMgr* mgr, void (LanguageMgr::*method)(EventParamPtr)) {
  return EventCallBack::Keyed(static_cast<const void*>(mgr), kFollowKey,
                              [mgr, method](EventParamPtr p) { (mgr->*method)(std::move(p)); });
}
}  // namespace

LanguageMgr::LanguageMgr() {
  try {
    DataModuleManager::instance();
    // The manager's own cache of the table: the same rows, kept alive as long as we are.
    _DicLauguageCache = TableTextData::dic;
  } catch (const BuildError& e) {
    // Boot has already stopped on this; a lookup afterwards answers null instead of throwing.
    platform::Log::Error(platform::Cat("~~~LanguageMgr: the text table did not load: ", e.what()));
  }
  if (!_DicLauguageCache || _DicLauguageCache->empty()) DDebug::LogError("多语言字典为空");

  // A Chinese game must not show its labels in English just because nobody told the manager:
  // it starts on the saved language and follows every change of it.
  _language = GL_CoreData::instance().Language();
  GL_GameEvent::instance().RegisterEvent(EEventID::EID_ChangeLanguage,
                                         FollowCallback(this, &LanguageMgr::OnChangeLanguage));
}

LanguageMgr::~LanguageMgr() {
  // The bus may already be gone (tests tear the engine down first).
  if (GL_GameEvent* bus = GL_GameEvent::Current())
    bus->UnregisterEvent(EEventID::EID_ChangeLanguage, FollowCallback(this, &LanguageMgr::OnChangeLanguage));
}

// [SECTION] Lookup

std::optional<std::string> LanguageMgr::ShowText(const std::string& languageId) const {
  return ShowText(languageId, _language);
}

std::optional<std::string> LanguageMgr::ShowText(const std::string& languageId, ELanguage language) const {
  if (languageId.empty()) return std::nullopt;
  if (!_DicLauguageCache || _DicLauguageCache->empty()) {
    DDebug::LogError("LanguageMgr/ShowText()/ Query is Null!  Parameter lauguageID: ", languageId);
    return std::nullopt;
  }
  const TableTextData* row = _DicLauguageCache->Find(languageId);
  if (!row) {
    // Shown to the player as is, so a forgotten row is visible on the screen.
    DDebug::LogWarning("~~~LanguageMgr.ShowText: no text id '", languageId, "' in TableText");
    return std::string("null");
  }
  const std::string* cell = Column(*row, language);
  return cell ? ReplaceLineBreaks(*cell) : std::string();
}

const std::string* LanguageMgr::Column(const TableTextData& row, ELanguage language) {
  switch (language) {
    case ELanguage::EN: return &row.EN;
    case ELanguage::CN: return &row.CN;
    case ELanguage::HK: return &row.HK;
    case ELanguage::FR: return &row.FR;
    case ELanguage::DE: return &row.DE;
    case ELanguage::IT: return &row.IT;
    case ELanguage::JA: return &row.JA;
    case ELanguage::PT: return &row.PT;
    case ELanguage::ES: return &row.ES;
    case ELanguage::KO: return &row.KO;
  }
  return nullptr;
}

std::string LanguageMgr::ReplaceLineBreaks(std::string_view text) {
  // Table cells are written by hand in a JSON editor, where a line break is typed as "\n".
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// [SECTION] Language

void LanguageMgr::SetLanguage(ELanguage value) {
  _language = value;
  if (FormsRefresh()) FormsRefresh()();
}

void LanguageMgr::SetFormsRefresh(std::function<void()> refresh) { FormsRefresh() = std::move(refresh); }

std::function<void()>& LanguageMgr::FormsRefresh() {
  static std::function<void()> refresh;
  return refresh;
}

void LanguageMgr::OnChangeLanguage(EventParamPtr param) {
  auto lan = std::dynamic_pointer_cast<EventParam<ELanguage>>(param);
  if (!lan) return;
  // The same language again (boot sets Chinese on every start) needs no refresh of the forms.
  if (lan->_param() != _language) SetLanguage(lan->_param());
}
