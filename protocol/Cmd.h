#pragma once
// Server commands. The number is also the id of the command's row in the network request table,
// which gives its method, server address and path.

#include <array>
#include <string>

enum class Cmd : int {
  LoginGuest = 20001,
  SystemConfig = 20002,
  LoginWeChat = 20003,
  AppConfig = 20004,
  LogOutWeChat = 20005,
  GetLevel = 30010,
  Upgrade = 30011,
  UpgradeDouble = 30012,
  GetEnergy = 30020,
  EarnEnergy = 30021,
  CostEnergy = 30022,
  TaskConfig = 30034,
  TaskReward = 30035,
  TaskDownloadComplete = 30036,
  ClockinConfig = 30103,
  Clockin = 30104,
  WithDrawConfig = 30110,
  WithDraw = 30111,
  WithdrawRecord = 30130,
  WatchAd = 30140,
  DownloadAd = 30141,
  MilestoneConfig = 40110,
  MilestonePost = 40111,
  MilestoneTaskConfig = 40112,
  MilestoneTaskPost = 40113,
  PlayAd = 70001,
  GoldenpigConfig = 70100,
  GoldenpigWithdraw = 70101,
  InviteConfig = 80100,
  InviteInput = 80101,
  ProduceConfig = 80501,
  ProduceWithDraw = 80502,
  ProduceWithDrawHis = 80503,
  ProducePayslip = 80504,
  ProduceRanking = 80505,
  ProduceLastHour = 80506,
  VideoRedConfig = 80701,
  VideoRedGet = 80702,
  GamecoreConfig = 90001,
  GamecoreAccept = 90002,
  AppControl = 90101,
  WithDrawGrowConfig = 90301,
  LoginWithDrawConfig = 90401,
  PlayerControl = 90501,
};

// Every command, in declaration order.
extern const std::array<Cmd, 44> kAllCmds;

// The member name ("LoginGuest"); the number as text for a value outside the enum.
std::string to_string(Cmd cmd);
