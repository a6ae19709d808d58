/*
 * Wires the economy's rules into the command table. An Economy holds one immutable configuration
 * and one payout provider, both behind shared pointers. Load and Parse create it only from a
 * configuration that passed its checks. Register then builds one set of services from the two
 * pointers and adds a handler per command. A call arrives at its handler, passes the player checks
 * if the command needs a player, and ends in one service method that makes the reply. A payout
 * provider must be set before Register, since the services take the pointer held at that moment.
 */
#include "server/economy/Economy.h"

#include "server/economy/AdService.h"
#include "server/economy/AppService.h"
#include "server/economy/ClockinService.h"
#include "server/economy/GamecoreService.h"
#include "server/economy/GoldenpigService.h"
#include "server/economy/LevelService.h"
#include "server/economy/PlayerStats.h"
#include "server/economy/ProductionService.h"
#include "server/economy/ServiceSupport.h"
#include "server/economy/SocialService.h"
#include "server/economy/TaskService.h"
#include "server/economy/VideoRedService.h"
#include "server/economy/WithdrawService.h"

namespace iq_server {

// The configuration is moved into a shared const object, so the services can keep it after the
// Economy is gone and none of them can change it through this pointer.
Economy::Economy(EconomyConfig config)
    : _config(std::make_shared<const EconomyConfig>(std::move(config))),
      _payouts(std::make_shared<RecordOnlyPayout>()) {}

// On failure the loader's error is passed on as it is and no Economy is built. The constructor is
// private, so outside code gets its first Economy from here or from Parse.
platform::Result<Economy> Economy::Load(const std::string& path) {
  platform::Result<EconomyConfig> config = LoadEconomyConfig(path);
  if (!config) return platform::Error{config.error()};
  return Economy(std::move(*config));
}

platform::Result<Economy> Economy::Parse(std::string_view text, std::string_view source) {
  platform::Result<EconomyConfig> config = ParseEconomyConfig(text, source);
  if (!config) return platform::Error{config.error()};
  return Economy(std::move(*config));
}

// A null provider is ignored and the one set before it stays, so a call with null does not switch
// payouts off.
void Economy::SetPayoutProvider(std::shared_ptr<PayoutProvider> provider) {
  if (provider) _payouts = std::move(provider);
}

namespace {

// The services, shared by the handlers that call them.
struct Services {
  // Only ads, withdraw, goldenpig and production are given the payout provider. A service that
  // starts to pay money out needs it added here too.
  Services(const std::shared_ptr<const EconomyConfig>& c, const std::shared_ptr<PayoutProvider>& p)
      : levels(c), ads(c, p), app(c), videoRed(c), withdraw(c, p), clockin(c), tasks(c), gamecore(c), goldenpig(c, p),
        production(c, p), social(c) {}
  LevelService levels;
  AdService ads;
  AppService app;
  VideoRedService videoRed;
  WithdrawService withdraw;
  ClockinService clockin;
  TaskService tasks;
  GamecoreService gamecore;
  GoldenpigService goldenpig;
  ProductionService production;
  SocialService social;
};

using Method = CommandReply (*)(const Services&, CommandContext&);

}  // namespace

void Economy::Register(CommandTable& table) const {
  // One set of services per Register call, shared by the handlers it adds. It is const, so a
  // service method has to be const to be called from a handler.
  auto services = std::make_shared<const Services>(_config, _payouts);
  // Commands of a player first count the day as one the player came back on.
  auto player = [&](Cmd cmd, Method method) {
    // The handler copies the shared pointer and the method pointer, because it outlives this
    // function. The outer lambda may capture by reference only because it is used up before
    // Register returns.
    table.Add(cmd, [services, method](CommandContext& ctx) {
      // Account 0 means no player. It is refused before the login day is touched, so nothing is
      // counted for it.
      if (ctx.accountId == 0) return UnknownPlayer();
      PlayerStats stats(ctx.tx, ctx);
      // The day is counted before the method runs, in the same transaction. If that fails the
      // method is not called at all.
      if (!stats.TouchLoginDay()) return StorageFailed();
      return method(*services, ctx);
    });
  };
  // The switches are asked before the guest login too, so they answer without a player.
  auto open = [&](Cmd cmd, Method method) {
    // Nothing checks accountId on this path, so a method registered with open must cope with
    // account 0.
    table.Add(cmd, [services, method](CommandContext& ctx) { return method(*services, ctx); });
  };

  // These lambdas capture nothing, which lets them convert to the plain function pointer Method.
  // One that captured a variable would not compile here.
  open(Cmd::AppControl, [](const Services& s, CommandContext& c) { return s.app.AppControl(c); });
  open(Cmd::AppConfig, [](const Services& s, CommandContext& c) { return s.app.AppConfig(c); });
  open(Cmd::PlayerControl, [](const Services& s, CommandContext& c) { return s.app.PlayerControl(c); });
  // Served by the app service and open to callers without a player, unlike WatchAd and DownloadAd
  // below, which go to the ads service.
  open(Cmd::PlayAd, [](const Services& s, CommandContext& c) { return s.app.PlayAd(c); });

  player(Cmd::Upgrade, [](const Services& s, CommandContext& c) { return s.levels.Upgrade(c); });
  player(Cmd::UpgradeDouble, [](const Services& s, CommandContext& c) { return s.levels.UpgradeDouble(c); });
  player(Cmd::WatchAd, [](const Services& s, CommandContext& c) { return s.ads.WatchAd(c); });
  player(Cmd::DownloadAd, [](const Services& s, CommandContext& c) { return s.ads.DownloadAd(c); });

  player(Cmd::VideoRedConfig, [](const Services& s, CommandContext& c) { return s.videoRed.VideoRedConfig(c); });
  player(Cmd::VideoRedGet, [](const Services& s, CommandContext& c) { return s.videoRed.VideoRedGet(c); });

  player(Cmd::WithDrawConfig, [](const Services& s, CommandContext& c) { return s.withdraw.WithDrawConfig(c); });
  player(Cmd::WithDraw, [](const Services& s, CommandContext& c) { return s.withdraw.WithDraw(c); });
  player(Cmd::WithdrawRecord, [](const Services& s, CommandContext& c) { return s.withdraw.WithdrawRecord(c); });
  player(Cmd::WithDrawGrowConfig, [](const Services& s, CommandContext& c) { return s.withdraw.WithDrawGrowConfig(c); });
  player(Cmd::LoginWithDrawConfig,
         [](const Services& s, CommandContext& c) { return s.withdraw.LoginWithDrawConfig(c); });

  player(Cmd::ClockinConfig, [](const Services& s, CommandContext& c) { return s.clockin.ClockinConfig(c); });
  player(Cmd::Clockin, [](const Services& s, CommandContext& c) { return s.clockin.Clockin(c); });

  player(Cmd::TaskConfig, [](const Services& s, CommandContext& c) { return s.tasks.TaskConfig(c); });
  player(Cmd::TaskReward, [](const Services& s, CommandContext& c) { return s.tasks.TaskReward(c); });
  player(Cmd::MilestoneConfig, [](const Services& s, CommandContext& c) { return s.tasks.MilestoneConfig(c); });
  player(Cmd::MilestonePost, [](const Services& s, CommandContext& c) { return s.tasks.MilestonePost(c); });
  player(Cmd::MilestoneTaskConfig,
         [](const Services& s, CommandContext& c) { return s.tasks.MilestoneTaskConfig(c); });
  player(Cmd::MilestoneTaskPost, [](const Services& s, CommandContext& c) { return s.tasks.MilestoneTaskPost(c); });

  player(Cmd::GamecoreConfig, [](const Services& s, CommandContext& c) { return s.gamecore.GamecoreConfig(c); });
  player(Cmd::GamecoreAccept, [](const Services& s, CommandContext& c) { return s.gamecore.GamecoreAccept(c); });

  player(Cmd::GoldenpigConfig, [](const Services& s, CommandContext& c) { return s.goldenpig.GoldenpigConfig(c); });
  player(Cmd::GoldenpigWithdraw,
         [](const Services& s, CommandContext& c) { return s.goldenpig.GoldenpigWithdraw(c); });

  player(Cmd::ProduceConfig, [](const Services& s, CommandContext& c) { return s.production.ProduceConfig(c); });
  player(Cmd::ProduceWithDraw, [](const Services& s, CommandContext& c) { return s.production.ProduceWithDraw(c); });
  player(Cmd::ProduceWithDrawHis,
         [](const Services& s, CommandContext& c) { return s.production.ProduceWithDrawHis(c); });
  player(Cmd::ProducePayslip, [](const Services& s, CommandContext& c) { return s.production.ProducePayslip(c); });
  // The ranking and last-hour commands carry the Produce prefix but are answered by the social
  // service, not by production.
  player(Cmd::ProduceRanking, [](const Services& s, CommandContext& c) { return s.social.ProduceRanking(c); });
  player(Cmd::ProduceLastHour, [](const Services& s, CommandContext& c) { return s.social.ProduceLastHour(c); });
  player(Cmd::InviteConfig, [](const Services& s, CommandContext& c) { return s.social.InviteConfig(c); });
}

}  // namespace iq_server
