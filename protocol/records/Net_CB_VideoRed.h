/*
 * Seven integers starting at 0; mostBougs and bougs are spelled as in the JSON, so renaming them
 * would break reading.
 */
#pragma once
// Reply to VideoRedConfig.

#include "platform/base/JsonFields.h"

struct Net_CB_VideoRed {
  int intervalTime = 0;
  int videoRedLimit = 0;
  int mostCoupon = 0;
  int mostBougs = 0;
  int bougs = 0;
  int coupon = 0;
  int videoRedSize = 0;
  IQ_JSON_FIELDS(Net_CB_VideoRed, intervalTime, videoRedLimit, mostCoupon, mostBougs, bougs, coupon,
                 videoRedSize)
};
