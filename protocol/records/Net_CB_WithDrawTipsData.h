#pragma once
// Reply to every withdrawal: money is the amount paid out (fen).

#include <string>

#include "platform/base/JsonFields.h"

struct Net_CB_WithDrawTipsData {
  int needView = 0;
  std::string notifyMessage;
  int money = 0;
  IQ_JSON_FIELDS(Net_CB_WithDrawTipsData, needView, notifyMessage, money)
};
