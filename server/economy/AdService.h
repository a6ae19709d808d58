#pragma once
// Rewarded ads the game reports: a watched ad counts toward today's videos (the withdraw, clock-in
// and task conditions), fills the money pool and, for the production's growth video, this hour's
// income; a clicked one is only counted. Nothing proves an ad was watched, so a day holds only so
// many and reports closer together than an ad can run count nothing.

#include <memory>

#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"
#include "server/economy/ProductionService.h"

namespace iq_server {

class AdService {
public:
  AdService(std::shared_ptr<const EconomyConfig> config, std::shared_ptr<PayoutProvider> provider)
      : _config(config), _production(config, std::move(provider)) {}

  CommandReply WatchAd(CommandContext& ctx) const;
  CommandReply DownloadAd(CommandContext& ctx) const;

private:
  std::shared_ptr<const EconomyConfig> _config;
  ProductionService _production;
};

}  // namespace iq_server
