#pragma once
// Localized texts by text id. The forms' labels and the localization widgets ask here; the
// column comes from the manager's language.
//
//   std::optional<std::string> label = LanguageMgr::GetInstance().ShowText("Common_Confirm");
//
// The language follows the game's: the manager starts on the language the save holds
// (GL_CoreData::Language, Chinese once boot has set it) and takes every later change from
// EID_ChangeLanguage. It never stays on a language the player did not choose.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/ELanguage.h"
#include "core/EventParam.h"
#include "core/Singleton.h"
#include "tables/TableTextData.h"

class LanguageMgr : public Singleton<LanguageMgr> {
public:
  // Made by instance(): takes the text table of the data manager (loading the tables when they
  // are not yet), starts on GL_CoreData's language and subscribes to EID_ChangeLanguage.
  LanguageMgr();
  ~LanguageMgr();

  // The one instance, built on first use over DataModuleManager's text table.
  static LanguageMgr& GetInstance() { return instance(); }

  // [SECTION] Lookup

  // The text of `languageId` in the manager's language: null for an empty id, and null (with an
  // error line) when there is no text table; "null" for an id the table lacks; otherwise the
  // cell with every backslash-n pair turned into a line break (a language without a column: "").
  std::optional<std::string> ShowText(const std::string& languageId) const;
  // The same lookup in the column of `language`.
  std::optional<std::string> ShowText(const std::string& languageId, ELanguage language) const;

  // The cell of `row` that `language` reads; null for a value ELanguage does not list.
  static const std::string* Column(const TableTextData& row, ELanguage language);
  // `text` with each two-character sequence backslash, 'n' replaced by a line break.
  static std::string ReplaceLineBreaks(std::string_view text);

  // [SECTION] Language

  ELanguage Language() const { return _language; }
  // Stores the language and asks the form manager to refresh its forms' language.
  void SetLanguage(ELanguage value);
  // What SetLanguage calls to refresh the forms (UIManager::RefreshLanguage, registered by the form
  // manager when it starts); null: nothing to refresh yet.
  static void SetFormsRefresh(std::function<void()> refresh);

  // [SECTION] Table

  // The text table the manager answers from (null when there was none).
  const TableTextData::Dictionary* Table() const { return _DicLauguageCache.get(); }

private:
  // EID_ChangeLanguage: takes the event's language when it is a new one.
  void OnChangeLanguage(EventParamPtr param);
  static std::function<void()>& FormsRefresh();

  std::shared_ptr<const TableTextData::Dictionary> _DicLauguageCache;
  ELanguage _language = ELanguage::CN;
};
