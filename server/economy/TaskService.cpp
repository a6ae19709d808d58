/*
 * Shows and pays two sorts of goals: daily tasks, which start again with each day key, and level
 * milestones, which pay once ever. A claim is a counter above zero, kept under today's period for
 * tasks and under the empty period for milestones and milestone tasks. The config commands derive
 * their states from these counters, and the claim commands check them again before they credit the
 * rewards and set the mark. Crediting and marking share the command's transaction, so both must
 * succeed.
 */
#include "server/economy/TaskService.h"

#include <algorithm>

#include "protocol/records/Net_CB_DrawMilestone.h"
#include "protocol/records/Net_CB_MilestoneConfigList.h"
#include "protocol/records/Net_CB_MilestoneTaskConfigList.h"
#include "protocol/records/Net_CB_TaskConfig.h"
#include "protocol/records/Net_DrawMilestone.h"
#include "protocol/records/Net_DrawMilestoneTask.h"
#include "protocol/records/Net_TaskRewardReport.h"
#include "platform/base/Log.h"
#include "protocol/EVideoRedpackType.h"
#include "server/economy/ServiceSupport.h"

namespace iq_server {

namespace {

// Task and milestone states on the wire.
constexpr int kClaimed = 1;
constexpr int kClaimable = 2;
constexpr int kInProgress = 3;

// Goes through ToWire so that milestone rewards get the same type numbers and clamping as other
// rewards.
std::vector<Net_Reward> ToMilestoneWire(const RewardList& rewards) {
  std::vector<Net_Reward> out;
  for (const Rewards& r : ToWire(rewards)) out.push_back(Net_Reward{r.type, r.num});
  return out;
}

// The result points into the configuration and must not outlive it. An unknown id gives null,
// which Claim turns into a refusal.
const MilestoneRule* FindRule(const std::vector<MilestoneRule>& rules, int id) {
  for (const MilestoneRule& r : rules) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

}  // namespace

// [SECTION] Daily tasks

int TaskService::Progress(const TaskRule& task, const PlayerStats& stats) const {
  // A source outside these cases falls through to 0 progress. Login stays at 1, so such a task can
  // be met only with a condition of 1 or less.
  switch (task.source) {
    case TaskSource::Levels: return stats.LevelsToday();
    case TaskSource::Ads: return stats.AdsToday();
    // Any request of the day means the player logged in today.
    case TaskSource::Login: return 1;
    case TaskSource::VideoRedpack:
      // Reads the counter that VideoRedGet raises, so this counts claimed packets, whether or not
      // an ad was watched for them.
      return WireInt(stats.Today(VideoRedCounter(static_cast<int>(EVideoRedpackType::VideoRedpack))));
    case TaskSource::DragRedpack:
      return WireInt(stats.Today(VideoRedCounter(static_cast<int>(EVideoRedpackType::DragRedpack))));
  }
  return 0;
}

CommandReply TaskService::TaskConfig(CommandContext& ctx) const {
  PlayerStats stats(ctx.tx, ctx);
  Net_CB_TaskConfig reply;
  reply.tasks.emplace();
  for (const TaskRule& task : _config->tasks) {
    Net_CB_TaskArr t;
    t.id = task.id;
    t.type = task.type;
    t.condition = task.condition;
    // Capped for display: 8 ads against a condition of 5 show as 5, which still meets the
    // condition below.
    t.progress = std::min(Progress(task, stats), task.condition);
    t.winRewards = ToWire(task.rewards);
    // The claim mark is tested first, since a claimed task normally still has its full progress
    // and would otherwise show as claimable again.
    if (stats.Today(TaskCounter(task.id)) > 0) {
      t.status = kClaimed;
    } else {
      t.status = t.progress >= task.condition ? kClaimable : kInProgress;
    }
    reply.tasks->push_back(std::move(t));
  }
  return Reply(reply);
}

CommandReply TaskService::TaskReward(CommandContext& ctx) const {
  Net_TaskRewardReport request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not a TaskReward record");
  auto task = std::find_if(_config->tasks.begin(), _config->tasks.end(),
                           [&](const TaskRule& t) { return t.id == request.taskId; });
  if (task == _config->tasks.end()) return CommandReply::Refuse(ServerError::NeedsAd, "任务不存在，请刷新后再试");

  PlayerStats stats(ctx.tx, ctx);
  std::string counterName = TaskCounter(task->id);
  if (stats.Today(counterName) > 0) return CommandReply::Refuse(ServerError::NeedsAd, "该任务奖励已领取");
  // Progress is worked out anew from the counters, with the same comparison that makes TaskConfig
  // show the task as claimable.
  if (Progress(*task, stats) < task->condition) return CommandReply::Refuse(ServerError::NeedsAd, "任务尚未完成");
  // The configured rewards are paid, whatever amount the game reports having shown.
  if (!Credit(ctx.tx, ctx, task->rewards, "task", platform::Cat("task ", task->id))) return UnknownPlayer();
  // Without this mark the same task could be paid again today. If it cannot be written, the
  // failure reply keeps the credit above from standing.
  if (!stats.AddToday(counterName, 1)) return StorageFailed();
  return CommandReply::Data({});
}

// [SECTION] Milestones

CommandReply TaskService::MilestoneConfig(CommandContext& ctx) const {
  PlayerStats stats(ctx.tx, ctx);
  const std::vector<MilestoneRule>& all = _config->milestones.milestones;
  // Must be above zero, because milestone indexes are divided by it.
  const size_t groupSize = static_cast<size_t>(_config->milestones.groupSize);

  // The group shown is the first one that still holds an unclaimed milestone (the last group
  // once everything is claimed).
  size_t group = 0;
  // With groups of 5 and the first 7 milestones claimed, index 7 is the first open one, so group 7
  // / 5 = 1 is shown. If 12 are all claimed, the last assignment leaves group 11 / 5 = 2.
  for (size_t i = 0; i < all.size(); ++i) {
    if (stats.Get(MilestoneCounter(all[i].id)) == 0) {
      group = i / groupSize;
      break;
    }
    group = i / groupSize;
  }
  Net_CB_MilestoneConfigList reply;
  reply.mileposts.emplace();
  reply.position = static_cast<int>(group);
  size_t first = group * groupSize;
  // The level that closed the group before: for group 1 of size 5 this is the milestone at index
  // 4. The first group has none before it and reports 0.
  reply.lastGroupLevel = first > 0 && first <= all.size() ? all[first - 1].level : 0;
  // The last group may be short, so the end is limited to the list size.
  for (size_t i = first; i < std::min(all.size(), first + groupSize); ++i) {
    Net_CB_MilestoneInfo m;
    m.id = all[i].id;
    m.group = static_cast<int>(group);
    m.level = all[i].level;
    m.winRewards = ToMilestoneWire(all[i].rewards);
    // An unclaimed milestone gets 0 here, whether or not the player's level is enough; the level
    // is checked when it is claimed.
    m.status = stats.Get(MilestoneCounter(all[i].id)) > 0 ? kClaimed : 0;
    reply.mileposts->push_back(std::move(m));
  }
  return Reply(reply);
}

// The one claim path for milestones and milestone tasks. The counter name must be the one the
// matching config command reads, or a paid reward would still be listed as open.
CommandReply TaskService::Claim(CommandContext& ctx, const MilestoneRule* rule, const std::string& counterName,
                                 std::string_view reason) const {
  if (!rule) return CommandReply::Refuse(ServerError::NeedsAd, "奖励不存在，请刷新后再试");
  std::optional<Account> account = ctx.tx.LoadAccount(ctx.accountId);
  if (!account) return UnknownPlayer();
  PlayerStats stats(ctx.tx, ctx);
  if (stats.Get(counterName) > 0) return CommandReply::Refuse(ServerError::NeedsAd, "该奖励已领取");
  // Compares the account's own level, not the levels passed today, and a level equal to the rule's
  // is enough.
  if (account->level < rule->level) return CommandReply::Refuse(ServerError::NeedsAd, "关卡数不足");
  if (!Credit(ctx.tx, ctx, rule->rewards, reason, platform::Cat(reason, " ", rule->id))) return UnknownPlayer();
  // The empty period never resets, which makes the claim count once for good.
  if (!stats.Set(counterName, {}, 1)) return StorageFailed();
  Net_CB_DrawMilestone reply;
  reply.rewards = ToMilestoneWire(rule->rewards);
  return Reply(reply);
}

CommandReply TaskService::MilestonePost(CommandContext& ctx) const {
  Net_DrawMilestone request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not a MilestonePost record");
  // For an unknown id the counter name is built all the same, but Claim refuses the null rule
  // before using it.
  return Claim(ctx, FindRule(_config->milestones.milestones, request.milepostId),
               MilestoneCounter(request.milepostId), "milestone");
}

// [SECTION] Milestone tasks

CommandReply TaskService::MilestoneTaskConfig(CommandContext& ctx) const {
  std::optional<Account> account = ctx.tx.LoadAccount(ctx.accountId);
  if (!account) return UnknownPlayer();
  PlayerStats stats(ctx.tx, ctx);
  Net_CB_MilestoneTaskConfigList reply;
  reply.milepostTasks.emplace();
  for (const MilestoneRule& rule : _config->milestones.tasks) {
    Net_CB_MilestoneTaskInfo t;
    t.id = rule.id;
    t.level = rule.level;
    t.winRewards = ToWire(rule.rewards);
    if (stats.Get(MilestoneTaskCounter(rule.id)) > 0) {
      t.status = kClaimed;
    } else {
      // Unlike the milestone list, this one tells reached from unreached levels, with the same
      // limit that Claim applies.
      t.status = account->level >= rule.level ? kClaimable : kInProgress;
    }
    reply.milepostTasks->push_back(std::move(t));
  }
  return Reply(reply);
}

CommandReply TaskService::MilestoneTaskPost(CommandContext& ctx) const {
  Net_DrawMilestoneTask request;
  if (!ReadRequest(ctx, request)) return BadRequest("the body is not a MilestoneTaskPost record");
  return Claim(ctx, FindRule(_config->milestones.tasks, request.taskId), MilestoneTaskCounter(request.taskId),
               "milestone task");
}

}  // namespace iq_server
