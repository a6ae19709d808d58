#pragma once
// One production withdrawal in the history.

#include <cstdint>

#include "platform/base/JsonFields.h"

struct WithDrawHis {
  int id = 0;
  int withDrawNum = 0;
  std::int64_t withDrawTime = 0;
  int status = 0;
  IQ_JSON_FIELDS(WithDrawHis, id, withDrawNum, withDrawTime, status)
};
