/*
 * Answers the game's switch requests with sections of the loaded configuration. Only PlayerControl
 * depends on the player, and it edits a copy, so the shared configuration stays as loaded.
 */
#include "server/economy/AppService.h"

#include "server/economy/EconomyNames.h"
#include "server/economy/GamecoreService.h"
#include "server/economy/PlayerStats.h"
#include "server/economy/ServiceSupport.h"

namespace iq_server {

namespace {
constexpr int kSwitchOff = 2;
}  // namespace

CommandReply AppService::AppControl(CommandContext&) const { return Reply(_config->appControl); }

CommandReply AppService::AppConfig(CommandContext&) const { return Reply(_config->appConfig); }

// Account id 0, or a configuration without the new-player entry, skips the claim lookup and gets
// the configured switches unchanged.
CommandReply AppService::PlayerControl(CommandContext& ctx) const {
  ::PlayerControl reply = _config->playerControl;
  // Once the new-player reward is taken the game stops offering it.
  if (ctx.accountId != 0 && _config->gamecore.contains(kGamecoreNewPlayer)) {
    PlayerStats stats(ctx.tx, ctx);
    if (GamecoreService::Claims(stats, kGamecoreNewPlayer) > 0) reply.newWin = kSwitchOff;
  }
  return Reply(reply);
}

CommandReply AppService::PlayAd(CommandContext&) const { return Reply(_config->playAd); }

}  // namespace iq_server
