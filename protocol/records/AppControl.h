#pragma once
// Reply to AppControl. A record read from a reply keeps 0 for a missing member; the player model
// creates its local one with both switches at 1.

#include "platform/base/JsonFields.h"

struct AppControl {
  int isNotice = 0;
  int isRealname = 0;
  IQ_JSON_FIELDS(AppControl, isNotice, isRealname)
};
