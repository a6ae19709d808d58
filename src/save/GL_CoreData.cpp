#include "save/GL_CoreData.h"

#include <cctype>
#include <charconv>

#include "config/DDebug.h"
#include "core/GL_GameEvent.h"
#include "platform/base/JsonIssues.h"
#include "platform/base/Log.h"
#include "platform/base/PrefsStore.h"
#include "save/GL_PlayerPrefs.h"
#include "save/GL_Time.h"
#include "tables/GameDataTable.h"

namespace {

// The version an old record made by the first test builds carries; it is replaced at load.
constexpr const char* kPlaceholderVersion = "0.0.1";
// What the native SDK answers for the app version when it is not there.
constexpr const char* kFallbackVersion = "1.0.1";

// A float written in the text, surrounded by nothing but spaces; nullopt otherwise.
std::optional<float> ParseFloat(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

GL_CoreData::GL_CoreData() : _reqAdid(""), _archivedData() {}

// [SECTION] Load and save

void GL_CoreData::Init() { LoadArchivedData(); }

void GL_CoreData::LoadArchivedData() {
  const TableGlobalVariableData* global = GameDataTable::GetTableGlobalVariableData(1);
  _globalData = global ? std::optional<TableGlobalVariableData>(*global) : std::nullopt;

  std::optional<ArchivedData_Character> stored;
  {
    platform::JsonIssues issues;
    stored = GL_PlayerPrefs::GetObject<ArchivedData_Character>(EPrefsKey::CoreData);
    const std::string text = GL_PlayerPrefs::GetString(EPrefsKey::CoreData);
    if (!stored && !text.empty()) {
      platform::Log::Error(platform::Cat("~~~GL_CoreData.LoadArchivedData: the stored save record does not parse; ",
                                         KeepBadRecord(text), "; started a new game"));
    } else if (stored && !issues.empty()) {
      // The rest of the record is the player's progress; the members that had to start over are
      // named so the record kept aside can be mended by hand.
      for (const platform::JsonIssues::Issue& issue : issues.List())
        platform::Log::Error(platform::Cat("~~~GL_CoreData.LoadArchivedData: save member ", issue.where, ": ",
                                           issue.what, "; it starts from its default"));
      platform::Log::Error(platform::Cat("~~~GL_CoreData.LoadArchivedData: ", issues.size(),
                                         " member(s) of the save record were reset; the record as read: ",
                                         KeepBadRecord(text)));
    }
  }
  if (stored) {
    _archivedData = std::move(*stored);
    _archivedData.FillAbsentRecords();
    SetLanguage(static_cast<ELanguage>(_archivedData._languageIndex));
    if (_archivedData._appVersion == kPlaceholderVersion) _archivedData._appVersion = AppVersion();
  } else {
    _isFirstGame = true;
    _archivedData._appVersion = AppVersion();
    _archivedData._appFirstDate = GL_Time::instance().CalculateSeconds(GL_Time::Today());
  }
  _totalGameTime = 0;
}

std::string GL_CoreData::BadRecordKey(int n) {
  return n <= 1 ? std::string(kBadRecordKey) : platform::Cat(kBadRecordKey, '.', n);
}

std::string GL_CoreData::KeepBadRecord(const std::string& text) {
  // A save that cannot be read is still the player's progress: keep it for support to recover
  // rather than let the first flush of the new record overwrite it. Two bad starts in a row must
  // not lose the first one, which holds the real progress.
  using platform::Cat;
  platform::PrefsStore& store = platform::PrefsStore::Default();
  for (int n = 1; n <= kMaxBadRecords; ++n) {
    const std::string key = BadRecordKey(n);
    if (!store.HasKey(key)) {
      store.SetString(key, text);
      return Cat("kept it under '", key, "'");
    }
    // The same record again: the game was closed before its first save replaced it.
    if (store.GetString(key) == text) return Cat("it is kept under '", key, "' since an earlier start");
  }
  store.SetInt(kBadRecordsDroppedKey, store.GetInt(kBadRecordsDroppedKey) + 1);
  return Cat(kMaxBadRecords, " records are kept already; counted it under '", kBadRecordsDroppedKey, "'");
}

void GL_CoreData::SaveData() {
  _isSave = true;
  DDebug::LogWarning("SaveData-----------------------");
}

void GL_CoreData::RealSaveData() {
  if (!_isSave) return;
  GL_PlayerPrefs::SaveObject(_archivedData, EPrefsKey::CoreData);
  _isSave = false;
}

void GL_CoreData::ClearData_Character() {
  _archivedData = ArchivedData_Character{};
  SaveData();
}

void GL_CoreData::StartNewGame() {
  ++_archivedData._gameNumber;
  SaveData();
}

// [SECTION] Ads

void GL_CoreData::SetECPM(const std::string& adEcpm) {
  _archivedData._adECPM = ParseFloat(adEcpm).value_or(0.0f) / 100.0f;
}

// [SECTION] Record properties

void GL_CoreData::SetLanguage(ELanguage value) {
  _language = value;
  _archivedData._languageIndex = static_cast<int>(value);
  SaveData();
  GL_GameEvent::instance().SendEvent(EEventID::EID_ChangeLanguage, MakeEventParam(value));
}

void GL_CoreData::SetTipsCount(int value) {
  _archivedData.tipsCount = value;
  SaveData();
}

void GL_CoreData::SetAntiTime(int value) {
  _archivedData._antiTime = value;
  SaveData();
}

void GL_CoreData::SetAnti(bool value) {
  _archivedData.anti = value;
  SaveData();
}

void GL_CoreData::SetActivitySignDay(int value) {
  _archivedData.ActivitySignDay = value;
  SaveData();
}

void GL_CoreData::SetAudioOn(bool value) {
  _archivedData._isAudio = value;
  if (_audioOnOff) _audioOnOff(value);
  SaveData();
}

void GL_CoreData::SetBGMAudioOn(bool value) {
  _archivedData._isAudioBGM = value;
  if (_bgmOnOff) _bgmOnOff(value);
  SaveData();
}

// [SECTION] Hooks to later subsystems

void GL_CoreData::SetAudioPlaybackHooks(std::function<void(bool)> audioOnOff, std::function<void(bool)> bgmOnOff) {
  _audioOnOff = std::move(audioOnOff);
  _bgmOnOff = std::move(bgmOnOff);
}

std::function<std::string()>& GL_CoreData::AppVersionSource() {
  static std::function<std::string()> source;
  return source;
}

void GL_CoreData::SetAppVersionSource(std::function<std::string()> source) { AppVersionSource() = std::move(source); }

std::string GL_CoreData::AppVersion() {
  const auto& source = AppVersionSource();
  return source ? source() : kFallbackVersion;
}
