#pragma once
// Owns the save record. Code that changes it marks it dirty (SaveData); the game root writes a
// dirty record at most once per second (RealSaveData), so many changes in one frame cost one
// write. Nothing is written on pause or quit.
//
//   GL_CoreData::instance().SetTipsCount(GL_CoreData::instance().TipsCount() - 1);   // marks dirty
//   GL_CoreData::instance().ArchivedData()._levelIndex = level;                      // no mark
//   GL_CoreData::instance().SaveData();

#include <functional>
#include <optional>
#include <string>

#include "config/ELanguage.h"
#include "core/Singleton.h"
#include "save/ArchivedData_Character.h"
#include "tables/TableGlobalVariableData.h"

class GL_CoreData : public Singleton<GL_CoreData> {
public:
  // The preference key a stored record that does not parse (or had members of the wrong type) is
  // copied to, so it is never lost. Later ones go to "CoreData.bad.2", ".3" and so on, never
  // overwriting one; past kMaxBadRecords they are only counted, under kBadRecordsDroppedKey.
  static constexpr const char* kBadRecordKey = "CoreData.bad";
  static constexpr int kMaxBadRecords = 20;
  static constexpr const char* kBadRecordsDroppedKey = "CoreData.bad.dropped";
  // The key of the n-th kept record (1 is kBadRecordKey).
  static std::string BadRecordKey(int n);

  GL_CoreData();

  // [SECTION] Load and save

  // Same as LoadArchivedData.
  void Init();
  // Loads the stored record, or starts a first-run record (also when the stored text does not
  // parse: that text is kept under the next free bad-record key and an error is logged). A member
  // of the wrong type starts from its default: each is logged and the record as read is kept the
  // same way. Reads the global variables row 1 into _globalData.
  void LoadArchivedData();
  // Marks the record dirty; writes nothing.
  void SaveData();
  // Writes the record when it is dirty, and clears the mark; otherwise does nothing.
  void RealSaveData();
  // True while the record has changes not written yet.
  bool IsSave() const { return _isSave; }
  // Replaces the record by a default one and marks it dirty.
  void ClearData_Character();
  // One more game started; marks dirty.
  void StartNewGame();

  // The current record (replaced only by LoadArchivedData and ClearData_Character; hold no
  // reference across those).
  ArchivedData_Character& ArchivedData() { return _archivedData; }
  const ArchivedData_Character& ArchivedData() const { return _archivedData; }

  // [SECTION] Ads

  // Stores the shown ad's eCPM text / 100 in _adECPM (0 when it is not a number); no dirty mark.
  void SetECPM(const std::string& adEcpm);
  // True when the last ad's eCPM / 100 is above 30.
  bool IsEcpm() const { return _archivedData._adECPM > 30; }
  float _adECPM() const { return _archivedData._adECPM; }
  void Set_adECPM(float value) { _archivedData._adECPM = value; }
  const std::string& _adReqAdid() const { return _reqAdid; }
  void Set_adReqAdid(std::string value) { _reqAdid = std::move(value); }

  // [SECTION] Record properties

  // Stores the language in the record, marks dirty and queues EID_ChangeLanguage.
  ELanguage Language() const { return _language; }
  void SetLanguage(ELanguage value);
  // These set a record field and mark dirty.
  int TipsCount() const { return _archivedData.tipsCount; }
  void SetTipsCount(int value);
  int AntiTime() const { return _archivedData._antiTime; }
  void SetAntiTime(int value);
  bool Anti() const { return _archivedData.anti; }
  void SetAnti(bool value);
  int ActivitySignDay() const { return _archivedData.ActivitySignDay; }
  void SetActivitySignDay(int value);
  // These also switch the audio player's effects / music before marking dirty.
  bool AudioOn() const { return _archivedData._isAudio; }
  void SetAudioOn(bool value);
  bool BGMAudioOn() const { return _archivedData._isAudioBGM; }
  void SetBGMAudioOn(bool value);
  // These set a record field without a dirty mark (they are written with the next marked change).
  bool Nonage() const { return _archivedData._nonage; }
  void SetNonage(bool value) { _archivedData._nonage = value; }
  int NowRewardCount() const { return _archivedData._nowRewardCount; }
  void SetNowRewardCount(int value) { _archivedData._nowRewardCount = value; }

  // [SECTION] Hooks to later subsystems

  // Where the audio switches go: the audio playback registers its effects and music switches
  // here when it starts. Without them the setters only change the record.
  void SetAudioPlaybackHooks(std::function<void(bool on)> audioOnOff, std::function<void(bool on)> bgmOnOff);
  // The app version a new record gets (and an old "0.0.1" one is upgraded to): the native SDK's.
  // Until the SDK bridge registers itself it is the SDK's own fallback, "1.0.1". Null restores that.
  static void SetAppVersionSource(std::function<std::string()> source);

  // [SECTION] Fields

  // Row 1 of the global variables table, read at load.
  static inline std::optional<TableGlobalVariableData> _globalData;
  bool _isFirstGame = false;  // no stored record was found at load
  bool _isADPlayer = false;
  float _totalGameTime = 0;
  int _theOfflineEarnings = 0;
  bool _isItemMoving = false;
  std::string _sdkAuthorization;
  bool ShowPage = false;  // the top bar's tip was shown this run

private:
  static std::string AppVersion();
  static std::function<std::string()>& AppVersionSource();
  // Keeps `text` under the next free bad-record key (once: text kept before is not kept again) and
  // says where, for the log line.
  static std::string KeepBadRecord(const std::string& text);

  bool _isSave = false;
  std::string _reqAdid;
  ArchivedData_Character _archivedData;
  ELanguage _language = ELanguage::EN;
  std::function<void(bool)> _audioOnOff;
  std::function<void(bool)> _bgmOnOff;
};
