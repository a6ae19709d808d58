#pragma once
// The save record: everything the game keeps on the device, stored as one compact JSON object
// under EPrefsKey::CoreData. The member names are the field names; an old record missing a member
// reads back with that field's default. A new record has no nested records; one read back has all
// of them (zero-valued when the text lacks one), and their readers treat zero-valued as fresh.
//
// The field order is the stored order, and a field's name is its stored member name: renaming one
// loses that value from every existing save.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/JsonFields.h"
#include "save/SDateArchiveInfo.h"
#include "save/SGuideArchiveInfo.h"
#include "save/SNewbieSignArchiveInfo.h"
#include "save/SWeChatArchiveInfo.h"

struct ArchivedData_Character {
  bool _isAudio = true;     // sound effects on
  bool _isAudioBGM = true;  // background music on
  int _languageIndex = 0;   // ELanguage
  int _gameNumber = 0;
  int _isRateUs = -1;
  int tipsCount = 3;  // free hints left in the pure version
  int _levelIndex = 1;
  int _dialogTimes = 0;
  int _settlementRewardIndex = 1;
  float _adECPM = 0;  // eCPM of the last shown ad / 100
  std::string _appVersion;
  double _appFirstDate = 0;  // local game seconds of the first day's midnight
  std::string _userSecret;   // login token: never logged
  std::optional<SWeChatArchiveInfo> _weChatInfo;
  std::optional<SGuideArchiveInfo> _guideArchiveInfo;
  std::optional<SNewbieSignArchiveInfo> _newbieSignArchiveInfo;
  int _curLevelIndex = 0;
  int _worldValue = 0;
  int _levelValue = 0;
  std::optional<SDateArchiveInfo> _dateArchiveInfo;
  int ActivitySignDay = 0;
  int checker = 0;  // isNotice of the last app configuration
  std::vector<double> _videoRedpackNextGetTime;
  int _nowRewardCount = 0;
  int _answerCount = 0;
  int _antiTime = 0;  // whole seconds of minors' play time
  bool anti = false;  // the minors' play-time counter runs
  bool _nonage = false;
  // The local day (days since 1970-01-01) _antiTime counts for: the limit is per day.
  int _antiDay = 0;

  // Gives every absent nested record a zero-valued one (done to a record read back).
  void FillAbsentRecords() {
    if (!_weChatInfo) _weChatInfo.emplace();
    if (!_guideArchiveInfo) _guideArchiveInfo.emplace();
    if (!_newbieSignArchiveInfo) _newbieSignArchiveInfo.emplace();
    if (!_dateArchiveInfo) _dateArchiveInfo.emplace();
  }

  IQ_JSON_FIELDS(ArchivedData_Character, _isAudio, _isAudioBGM, _languageIndex, _gameNumber, _isRateUs, tipsCount,
                 _levelIndex, _dialogTimes, _settlementRewardIndex, _adECPM, _appVersion, _appFirstDate, _userSecret,
                 _weChatInfo, _guideArchiveInfo, _newbieSignArchiveInfo, _curLevelIndex, _worldValue, _levelValue,
                 _dateArchiveInfo, ActivitySignDay, checker, _videoRedpackNextGetTime, _nowRewardCount, _answerCount,
                 _antiTime, anti, _nonage, _antiDay)
};
