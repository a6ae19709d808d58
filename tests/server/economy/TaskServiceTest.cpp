/*
 * Checks daily tasks, milestones and milestone tasks, from what the lists show to what a claim
 * pays. Progress is never set directly: the tests pass levels or claim a video reward, read the
 * list again and compare it as one short string. Daily tasks start over with the day key, whereas
 * milestones depend on the player's level and on earlier claims. In the task lists, status 3 is
 * unfinished, 2 is ready to claim and 1 is claimed; milestones show 0 until claimed and 1
 * afterwards. Refusals are checked by error or message, often with a Snapshot to show that nothing
 * moved.
 */
#include "server/economy/TaskService.h"

#include <gtest/gtest.h>

#include "protocol/records/Net_CB_DrawMilestone.h"
#include "protocol/records/Net_CB_MilestoneConfigList.h"
#include "protocol/records/Net_CB_MilestoneTaskConfigList.h"
#include "protocol/records/Net_CB_TaskConfig.h"
#include "server/economy/EconomyFixture.h"

namespace iq_server::test {
namespace {

// Only the id varies. drawType stays 26 even for task 2, which is listed with type 28, and the
// claims below are still judged by taskId.
std::string Task(int id) { return platform::Cat(R"({"drawNum":0,"taskId":)", id, R"(,"drawType":26})"); }
std::string Milestone(int id) { return platform::Cat(R"({"milepostId":)", id, "}"); }

class TaskServiceTest : public EconomyTest {
protected:
  // id:progress/condition:status of every task.
  std::string Tasks(std::int64_t player) {
    std::string out;
    Net_CB_TaskConfig config = Read<Net_CB_TaskConfig>(Cmd::TaskConfig, player);
    // value_or returns a vector by value, which the loop keeps alive until it ends; an absent list
    // simply gives an empty string.
    for (const Net_CB_TaskArr& t : config.tasks.value_or(std::vector<Net_CB_TaskArr>{})) {
      out += platform::Cat(out.empty() ? "" : " ", t.id, ":", t.progress, "/", t.condition, ":", t.status);
    }
    return out;
  }
  // id@level:status of the milestones shown, then the group's floor.
  std::string Milestones(std::int64_t player) {
    Net_CB_MilestoneConfigList list = Read<Net_CB_MilestoneConfigList>(Cmd::MilestoneConfig, player);
    std::string out;
    for (const Net_CB_MilestoneInfo& m : list.mileposts.value_or(std::vector<Net_CB_MilestoneInfo>{}))
      out += platform::Cat(m.id, "@", m.level, ":", m.status, " ");
    // Each milestone ends with a space, so the floor follows directly, as in "3@5:0 from 3".
    return out + platform::Cat("from ", list.lastGroupLevel);
  }
};

// [SECTION] Tasks

TEST_F(TaskServiceTest, TasksCountTodaysLevelsClaimsAndTheLoginItself) {
  std::int64_t id = NewPlayer();
  // Task 3 is ready at once, as being logged in fulfils it; the other two still wait for levels
  // and a claim.
  EXPECT_EQ(Tasks(id), "1:0/2:3 2:0/1:3 3:1/1:2");
  // One level more than task 1 needs, to show that progress is capped at 2 of 2.
  PassLevels(id, 3);
  ASSERT_EQ(Run(Cmd::VideoRedGet, id, R"({"type":1,"isView":1})").error, ServerError::None);
  // Progress stops at the condition.
  EXPECT_EQ(Tasks(id), "1:2/2:2 2:1/1:2 3:1/1:2");
  Net_CB_TaskConfig config = Read<Net_CB_TaskConfig>(Cmd::TaskConfig, id);
  // Comparing the written JSON also fixes the member order and both rewards of the task.
  EXPECT_EQ(Body(config.tasks->at(1)),
            R"({"downLoadUrl":"","id":2,"condition":1,"progress":1,"type":28,"status":2,)"
            R"("winRewards":[{"type":3,"num":3},{"type":1,"num":20}]})");
  EXPECT_EQ(Body(*config.mainTasks), "[]");
}

TEST_F(TaskServiceTest, AClaimPaysTheConfiguredRewardsOnceADay) {
  std::int64_t id = NewPlayer();
  ASSERT_EQ(Run(Cmd::VideoRedGet, id, R"({"type":1,"isView":1})").error, ServerError::None);
  // Read after the video claim, so what that claim paid is not mistaken for the task's reward.
  Account before = Player(id);
  // What the game says it showed does not change what is paid.
  ASSERT_EQ(Run(Cmd::TaskReward, id, R"({"drawNum":99999,"taskId":2,"drawType":28})").error, ServerError::None);
  EXPECT_EQ(Player(id).coins, before.coins + 20);
  EXPECT_EQ(Player(id).fen, before.fen + 3);
  EXPECT_EQ(Tasks(id), "1:0/2:3 2:1/1:1 3:1/1:2");

  std::string after = Snapshot(id);
  Outcome again = Run(Cmd::TaskReward, id, Task(2));
  EXPECT_EQ(again.error, ServerError::NeedsAd);
  EXPECT_EQ(again.message, "该任务奖励已领取");
  EXPECT_EQ(Snapshot(id), after);

  _now += kDay;
  // A day later both the progress and the claimed mark of task 2 are gone, while task 3 is ready
  // again.
  EXPECT_EQ(Tasks(id), "1:0/2:3 2:0/1:3 3:1/1:2");
}

TEST_F(TaskServiceTest, AnUnfinishedOrUnknownTaskIsRefused) {
  std::int64_t id = NewPlayer();
  std::string before = Snapshot(id);
  EXPECT_EQ(Run(Cmd::TaskReward, id, Task(1)).message, "任务尚未完成");
  // No task 42 is configured; it is refused with the same error as a claimed one.
  EXPECT_EQ(Run(Cmd::TaskReward, id, Task(42)).error, ServerError::NeedsAd);
  EXPECT_EQ(Snapshot(id), before);
}

// [SECTION] Milestones

TEST_F(TaskServiceTest, MilestonesComeInGroupsAndTheNextGroupFollowsTheLastClaim) {
  std::int64_t id = NewPlayer();
  EXPECT_EQ(Milestones(id), "1@2:0 2@3:0 from 0");
  Outcome early = Run(Cmd::MilestonePost, id, Milestone(1));
  EXPECT_EQ(early.error, ServerError::NeedsAd);
  EXPECT_EQ(early.message, "关卡数不足");

  // Level 3 reaches both milestones, but claiming one must leave the other open and the group on
  // show.
  PassLevels(id, 2);  // on level 3 now
  Net_CB_DrawMilestone first = Read<Net_CB_DrawMilestone>(Cmd::MilestonePost, id, Milestone(1));
  EXPECT_EQ(Body(first), R"({"rewards":[{"type":3,"num":5}]})");
  EXPECT_EQ(Milestones(id), "1@2:1 2@3:0 from 0");
  ASSERT_EQ(Run(Cmd::MilestonePost, id, Milestone(2)).error, ServerError::None);
  // The next group appears only when both are claimed, and its floor is 3, the level of the last
  // milestone before it.
  EXPECT_EQ(Milestones(id), "3@5:0 from 3");
  std::string before = Snapshot(id);
  EXPECT_EQ(Run(Cmd::MilestonePost, id, Milestone(2)).message, "该奖励已领取");
  EXPECT_EQ(Snapshot(id), before);

  PassLevels(id, 2);
  ASSERT_EQ(Run(Cmd::MilestonePost, id, Milestone(3)).error, ServerError::None);
  // With everything claimed the last group stays, all claimed.
  EXPECT_EQ(Milestones(id), "3@5:1 from 3");
  // The sum is 34: levels 3 and 4 paid coins, and milestone 2 added no fen.
  EXPECT_EQ(Player(id).fen, 10 + 10 + 5 + 9);  // levels 1 and 2 pay cash, then milestones 1 and 3
}

TEST_F(TaskServiceTest, MilestoneTasksOpenAtTheirLevel) {
  std::int64_t id = NewPlayer();
  Net_CB_MilestoneTaskConfigList list = Read<Net_CB_MilestoneTaskConfigList>(Cmd::MilestoneTaskConfig, id);
  // On level 1 the task is already listed, with status 3, because it opens at level 2.
  EXPECT_EQ(Body(list), R"({"milepostTasks":[{"id":1,"winRewards":[{"type":1,"num":15}],"level":2,"status":3}]})");
  EXPECT_EQ(Run(Cmd::MilestoneTaskPost, id, R"({"taskId":1})").message, "关卡数不足");
  PassLevels(id, 1);
  EXPECT_EQ(Read<Net_CB_MilestoneTaskConfigList>(Cmd::MilestoneTaskConfig, id).milepostTasks->at(0).status, 2);
  EXPECT_EQ(Body(Read<Net_CB_DrawMilestone>(Cmd::MilestoneTaskPost, id, R"({"taskId":1})")),
            R"({"rewards":[{"type":1,"num":15}]})");
  EXPECT_EQ(Read<Net_CB_MilestoneTaskConfigList>(Cmd::MilestoneTaskConfig, id).milepostTasks->at(0).status, 1);
  // Unlike the daily tasks, this second claim is tried on the same day only, right after the
  // status turned to 1.
  EXPECT_EQ(Run(Cmd::MilestoneTaskPost, id, R"({"taskId":1})").error, ServerError::NeedsAd);
}

}  // namespace
}  // namespace iq_server::test
