/*
 * Plain JSON record that puts a name and an invite code beside withdrawal figures, zero or empty
 * by default.
 */
#pragma once
// One ranking or barrage entry.

#include <cstdint>
#include <string>

#include "platform/base/JsonFields.h"

struct WithDrawRank {
  std::string nickName;
  std::string inviteCode;
  int withDrawNum = 0;
  std::int64_t withDrawTime = 0;
  int status = 0;
  float rate = 0;
  IQ_JSON_FIELDS(WithDrawRank, nickName, inviteCode, withDrawNum, withDrawTime, status, rate)
};
