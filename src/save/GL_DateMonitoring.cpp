/*
 * Keeps a working copy of the saved date and compares it with the local calendar day. When the day
 * has moved on, the copy is renewed and put back into the save record, which is then marked dirty.
 * Init has to run first: with no tracked date, CheckData reports no change.
 */
#include "save/GL_DateMonitoring.h"

#include <tuple>

#include "save/GL_CoreData.h"
#include "save/GL_Time.h"

void GL_DateMonitoring::Init() {
  GL_CoreData& core = GL_CoreData::instance();
  std::optional<SDateArchiveInfo>& saved = core.ArchivedData()._dateArchiveInfo;
  _dateArchiveInfo = saved;
  if (_dateArchiveInfo) {
    if (CheckData()) {
      _dateArchiveInfo->Refresh();
      _isNewDay = true;
    } else {
      ++_dateArchiveInfo->_loginTimes;
    }
  } else {
    _dateArchiveInfo.emplace();
    _dateArchiveInfo->Refresh();
    _isNewDay = true;
  }
  saved = _dateArchiveInfo;
  core.SaveData();
}

void GL_DateMonitoring::DoUpdate() {
  if (!CheckData()) return;
  _dateArchiveInfo->Refresh();
  // Written back before the hook runs, so the hook already finds the new date in the record.
  GL_CoreData::instance().ArchivedData()._dateArchiveInfo = _dateArchiveInfo;
  _isNewDay = true;
  CheckNewDay();
  GL_CoreData::instance().SaveData();
}

bool GL_DateMonitoring::CheckData() const {
  if (!_dateArchiveInfo) return false;
  const DateTime today = GL_Time::Today();
  const SDateArchiveInfo& d = *_dateArchiveInfo;
  // Compares year, then month, then day, so 2024-12-31 counts as earlier than 2025-01-01 although
  // its month and day are larger.
  return std::tie(d._year, d._month, d._day) < std::make_tuple(today.Year(), today.Month(), today.Day());
}

void GL_DateMonitoring::CheckNewDay() {
  if (!_isNewDay) return;
  // Cleared before the hook runs, so a nested call finds nothing pending.
  _isNewDay = false;
  if (_newDay) _newDay();
}
