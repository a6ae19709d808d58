#pragma once
// Building a request record: the record's own fields are left to the caller, the common fields
// come from the game root's common information and the player model.
//
//   Net_Rq_Upgrad request = MakeRequest<Net_Rq_Upgrad>();
//   request.type = 3;

#include "protocol/records/Net_RequesetCommon.h"
#include "protocol/records/Net_WeChatLogin.h"

// Copies every field but userSecret and sessId from the game root's common information (all stay
// empty when there is none yet), and userSecret from the player model.
void CopyCommonInfo(Net_RequesetCommon& request);

// What the game puts in a record before its caller does: nothing for most records, the build's
// WeChat application id for the WeChat login.
inline void FillGameDefaults(Net_RequesetCommon&) {}
void FillGameDefaults(Net_WeChatLogin& request);

// A request record with its common fields filled.
template <class T>
T MakeRequest() {
  T request;
  FillGameDefaults(request);
  CopyCommonInfo(request);
  return request;
}
