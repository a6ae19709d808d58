#pragma once
// Six requests several screens share: the clock-in query and report, the doubled level reward,
// the gold pig's query and withdrawal, and the withdraw records. Each stores its reply where the
// player model keeps it and calls the caller back. The three a screen waits for (Clockin,
// UpgradeDouble, GoldenpigConfig) cover it with "NetLoading"; when their request fails, or its
// reply is unusable, the cover closes with "网络繁忙，请稍后再试" (the server's own message for a
// refusal it explains) and `failed`, when given, lets the screen recover. "NetLoading" also
// closes by itself after a time-out.
//
//   YS_NetLogic::instance().UpgradeDouble(GL_PlayerData::instance().CurLevel(), 1,
//                                         [](const Rewards& r) { /* credit r */ },
//                                         [this] { _doubleButton->SetInteractable(true); });

#include <functional>

#include "core/Singleton.h"
#include "protocol/records/Net_CB_GoldenpigConfig.h"
#include "protocol/records/Net_CB_WithdrawRecordConfig.h"
#include "protocol/records/Rewards.h"

struct NetFailure;

class YS_NetLogic : public Singleton<YS_NetLogic> {
public:
  using Failed = std::function<void()>;
  // What the waiting screens show when the network let them down.
  static constexpr const char* kNetworkBusy = "网络繁忙，请稍后再试";

  // Sends ClockinConfig; a reply that parses is stored in the player model, then `action` runs.
  void SearchClockin(std::function<void()> action);
  // Under "NetLoading": reports the clock-in unless the stored configuration says it is done
  // (hasClock 1, which closes the cover at once); the reply runs `action`, then closes the cover.
  void Clockin(std::function<void()> action, Failed failed = {});
  // Under "NetLoading": asks for the doubled reward of `level`; a reply that parses closes the
  // cover and hands `endCb` the first reward.
  void UpgradeDouble(int level, int type, std::function<void(const Rewards&)> endCb, Failed failed = {});
  // Under "NetLoading": fetches the gold pig; a reply that parses is stored, handed to `endCb`,
  // and the cover closes.
  void GoldenpigConfig(std::function<void(const Net_CB_GoldenpigConfig&)> endCb, Failed failed = {});
  // Withdraws the gold pig; `endCb` runs when the reply arrives (its data is not read).
  void GoldenpigWithdraw(std::function<void()> endCb);
  // Fetches the withdraw records; a reply that parses goes to `endCb`.
  void WithdrawRecord(std::function<void(const Net_CB_WithdrawRecordConfig&)> endCb);

  // The arguments of the pending double-reward request.
  int _level = 0;
  int _type = 0;
  std::function<void(const Rewards&)> _upgradeDouble;

private:
  // Closes the cover after a failure, tells the player, and lets the screen recover.
  static void GiveUp(const Failed& failed, const NetFailure* failure);
};
