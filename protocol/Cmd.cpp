/*
 * Defines the list of server commands and turns a command into text. Both parts are written out by
 * hand from the enum in Cmd.h, because C++ of this style cannot walk an enum's members. A new
 * command therefore needs three edits that agree: the enum, the array with its size, and the
 * switch. Nothing here changes at run time, so both can be used from several threads at once.
 */
#include "protocol/Cmd.h"

// The size 44 is repeated in the header's extern declaration and the two must match. With too few
// entries the array still compiles, and the tail is filled with Cmd values of 0, which is no
// command; with too many it does not compile.
const std::array<Cmd, 44> kAllCmds = {
    Cmd::LoginGuest,
    Cmd::SystemConfig,
    Cmd::LoginWeChat,
    Cmd::AppConfig,
    Cmd::LogOutWeChat,
    Cmd::GetLevel,
    Cmd::Upgrade,
    Cmd::UpgradeDouble,
    Cmd::GetEnergy,
    Cmd::EarnEnergy,
    Cmd::CostEnergy,
    Cmd::TaskConfig,
    Cmd::TaskReward,
    Cmd::TaskDownloadComplete,
    Cmd::ClockinConfig,
    Cmd::Clockin,
    Cmd::WithDrawConfig,
    Cmd::WithDraw,
    Cmd::WithdrawRecord,
    Cmd::WatchAd,
    Cmd::DownloadAd,
    Cmd::MilestoneConfig,
    Cmd::MilestonePost,
    Cmd::MilestoneTaskConfig,
    Cmd::MilestoneTaskPost,
    Cmd::PlayAd,
    Cmd::GoldenpigConfig,
    Cmd::GoldenpigWithdraw,
    Cmd::InviteConfig,
    Cmd::InviteInput,
    Cmd::ProduceConfig,
    Cmd::ProduceWithDraw,
    Cmd::ProduceWithDrawHis,
    Cmd::ProducePayslip,
    Cmd::ProduceRanking,
    Cmd::ProduceLastHour,
    Cmd::VideoRedConfig,
    Cmd::VideoRedGet,
    Cmd::GamecoreConfig,
    Cmd::GamecoreAccept,
    Cmd::AppControl,
    Cmd::WithDrawGrowConfig,
    Cmd::LoginWithDrawConfig,
    Cmd::PlayerControl,
};

// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// command added without its name here.
std::string to_string(Cmd cmd) {
  switch (cmd) {
    case Cmd::LoginGuest: return "LoginGuest";
    case Cmd::SystemConfig: return "SystemConfig";
    case Cmd::LoginWeChat: return "LoginWeChat";
    case Cmd::AppConfig: return "AppConfig";
    case Cmd::LogOutWeChat: return "LogOutWeChat";
    case Cmd::GetLevel: return "GetLevel";
    case Cmd::Upgrade: return "Upgrade";
    case Cmd::UpgradeDouble: return "UpgradeDouble";
    case Cmd::GetEnergy: return "GetEnergy";
    case Cmd::EarnEnergy: return "EarnEnergy";
    case Cmd::CostEnergy: return "CostEnergy";
    case Cmd::TaskConfig: return "TaskConfig";
    case Cmd::TaskReward: return "TaskReward";
    case Cmd::TaskDownloadComplete: return "TaskDownloadComplete";
    case Cmd::ClockinConfig: return "ClockinConfig";
    case Cmd::Clockin: return "Clockin";
    case Cmd::WithDrawConfig: return "WithDrawConfig";
    case Cmd::WithDraw: return "WithDraw";
    case Cmd::WithdrawRecord: return "WithdrawRecord";
    case Cmd::WatchAd: return "WatchAd";
    case Cmd::DownloadAd: return "DownloadAd";
    case Cmd::MilestoneConfig: return "MilestoneConfig";
    case Cmd::MilestonePost: return "MilestonePost";
    case Cmd::MilestoneTaskConfig: return "MilestoneTaskConfig";
    case Cmd::MilestoneTaskPost: return "MilestoneTaskPost";
    case Cmd::PlayAd: return "PlayAd";
    case Cmd::GoldenpigConfig: return "GoldenpigConfig";
    case Cmd::GoldenpigWithdraw: return "GoldenpigWithdraw";
    case Cmd::InviteConfig: return "InviteConfig";
    case Cmd::InviteInput: return "InviteInput";
    case Cmd::ProduceConfig: return "ProduceConfig";
    case Cmd::ProduceWithDraw: return "ProduceWithDraw";
    case Cmd::ProduceWithDrawHis: return "ProduceWithDrawHis";
    case Cmd::ProducePayslip: return "ProducePayslip";
    case Cmd::ProduceRanking: return "ProduceRanking";
    case Cmd::ProduceLastHour: return "ProduceLastHour";
    case Cmd::VideoRedConfig: return "VideoRedConfig";
    case Cmd::VideoRedGet: return "VideoRedGet";
    case Cmd::GamecoreConfig: return "GamecoreConfig";
    case Cmd::GamecoreAccept: return "GamecoreAccept";
    case Cmd::AppControl: return "AppControl";
    case Cmd::WithDrawGrowConfig: return "WithDrawGrowConfig";
    case Cmd::LoginWithDrawConfig: return "LoginWithDrawConfig";
    case Cmd::PlayerControl: return "PlayerControl";
  }
  // Reached when no case matches, since an enum class can hold any int: static_cast<Cmd>(12345)
  // gives "12345", while 20001 gives "LoginGuest".
  return std::to_string(static_cast<int>(cmd));
}
