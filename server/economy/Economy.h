#pragma once
// The game's economy on the server: every reward, limit, offer and payout rule, with the numbers
// from one configuration file, registered as command handlers.
//
//   platform::Result<Economy> economy = Economy::Load("server/config/economy.json");
//   if (!economy) { report economy.error(); exit }
//   economy->Register(table);
//
// Handlers read their request record, check it, and change state only through the context's
// transaction; a refusal returns before anything is written or is rolled back with it.

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "server/Commands.h"
#include "server/economy/EconomyConfig.h"
#include "server/economy/PayoutProvider.h"

namespace iq_server {

class Economy {
public:
  // Loads and checks the configuration file; the error lists every problem in it.
  static platform::Result<Economy> Load(const std::string& path);
  // The same from text; `source` names it in messages.
  static platform::Result<Economy> Parse(std::string_view text, std::string_view source);

  // Where payouts go (default: recorded as paid, no money moved). Takes effect for handlers
  // registered afterwards.
  void SetPayoutProvider(std::shared_ptr<PayoutProvider> provider);

  // Adds a handler for every economy command. The handlers keep what they need; the Economy
  // may go away after this.
  void Register(CommandTable& table) const;

  const EconomyConfig& Config() const { return *_config; }

private:
  explicit Economy(EconomyConfig config);

  std::shared_ptr<const EconomyConfig> _config;
  std::shared_ptr<PayoutProvider> _payouts;
};

}  // namespace iq_server
