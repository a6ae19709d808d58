#pragma once
// The guide progress in the save record: one entry per group that has done steps.

#include <vector>

#include "platform/base/JsonFields.h"
#include "save/SGuideFinishInfo.h"

struct SGuideArchiveInfo {
  std::vector<SGuideFinishInfo> _list;

  IQ_JSON_FIELDS(SGuideArchiveInfo, _list)
};
