#pragma once
// InviteInput: the invitation code the player typed, as a number.

#include "protocol/records/Net_RequesetCommon.h"

struct Net_Rq_InputInvoke : Net_RequesetCommon {
  int inviteCode = 0;
  IQ_JSON_FIELDS_DERIVED(Net_Rq_InputInvoke, Net_RequesetCommon, inviteCode)
};
