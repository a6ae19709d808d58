#pragma once
// The saved progress of one guide group: the ids of its done steps, in the order they were done.

#include <vector>

#include "platform/base/JsonFields.h"

struct SGuideFinishInfo {
  int _index = 0;  // the group id
  std::vector<int> _finishList;

  IQ_JSON_FIELDS(SGuideFinishInfo, _index, _finishList)
};
