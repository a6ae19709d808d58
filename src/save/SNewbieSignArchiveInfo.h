#pragma once
// The newbie sign-in progress in the save record.

#include <vector>

#include "platform/base/JsonFields.h"

struct SNewbieSignArchiveInfo {
  int _state = 0;                  // ENewbieSignState
  int _curDay = 0;                 // index of today's day in the plan, from 0
  std::vector<int> _everyDayInfo;  // sign actions done per day
  int _playadNumber = 0;           // sign actions done today
  double _adCooldown = 0;          // local game seconds before which the next sign action is refused

  IQ_JSON_FIELDS(SNewbieSignArchiveInfo, _state, _curDay, _everyDayInfo, _playadNumber, _adCooldown)
};
