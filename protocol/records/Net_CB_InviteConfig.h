#pragma once
// Reply to InviteConfig; parentUser is absent when nobody invited the player.

#include <optional>

#include "protocol/records/PlayUser.h"

struct Net_CB_InviteConfig {
  std::optional<PlayUser> parentUser;
  int friendNum = 0;
  IQ_JSON_FIELDS(Net_CB_InviteConfig, parentUser, friendNum)
};
