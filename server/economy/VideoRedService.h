#pragma once
// Video red packets: per kind a daily number of claims and a cool-down between them, paying more
// after a watched ad than without.

#include <memory>

#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"

namespace iq_server {

class VideoRedService {
public:
  explicit VideoRedService(std::shared_ptr<const EconomyConfig> config) : _config(std::move(config)) {}

  CommandReply VideoRedConfig(CommandContext& ctx) const;
  CommandReply VideoRedGet(CommandContext& ctx) const;

private:
  std::shared_ptr<const EconomyConfig> _config;
};

}  // namespace iq_server
