#pragma once
// The local calendar day the day monitor tracks, kept in the save record.

#include "platform/base/JsonFields.h"

struct SDateArchiveInfo {
  int _year = 0;
  int _month = 0;
  int _day = 0;
  int _loginTimes = 0;    // 1 on the day's first start, counting starts that day
  int _onlineSecond = 0;  // reset each day

  // Today's local date, the first start of the day, no time online yet.
  void Refresh();

  IQ_JSON_FIELDS(SDateArchiveInfo, _year, _month, _day, _loginTimes, _onlineSecond)
};
