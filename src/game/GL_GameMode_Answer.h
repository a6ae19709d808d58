#pragma once
// The quiz: one two-choice question per level, chosen from the answer table by the level number.
// A tap is judged against the question's right choices; 0.3 s later the server is told the level
// is done and answers with its reward, which the reward form (right) or the fail form (wrong)
// hands to the player, plainly or doubled by a rewarded video. Then the next question comes. A
// wrong answer advances too, with the reward the server grants for it.
//
// Every settlement request of one question carries the same settlement id (in the request's
// sessId, which this command does not otherwise use), so the server pays a question once however
// often its request is resent: a right answer is resent every 5 s until a reply with a reward
// arrives. While that loop runs the choices do not judge again, and a reply for a question that
// has already been settled is dropped.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GL_GameMode.h"
#include "protocol/records/Rewards.h"
#include "platform/Object.h"
#include "tables/TableAnswerInfoData.h"

namespace SUIFW {
class BaseUIForm;
}
namespace Logic::Game {
class IF_AnswerView;
}

class GL_GameMode_Answer : public GL_GameMode {
public:
  using Action = std::function<void()>;
  // Seconds from the tap to the settlement, while the marker shows.
  static constexpr float kJudgeDelay = 0.3f;
  // Seconds between resends of a right answer's settlement.
  static constexpr float kResendSeconds = 5;
  // The type every settlement request carries.
  static constexpr int kUpgradeType = 3;

  GL_GameMode_Answer();
  ~GL_GameMode_Answer() override;

  // [SECTION] Questions

  // Copies the answer table's rows, in table order.
  void Init() override;
  // Shows the question of `levelIndex` (see RowNumber) and sends RefreshGameMode.
  void CreateLevel(int levelIndex);
  // The 1-based row of the level: levels cycle through the table, level 0 and below show row 1;
  // with no rows, the level itself.
  static int RowNumber(int levelIndex, int rowCount);
  // The question shown (null before the first, or with an empty table).
  const TableAnswerInfoData* LevelInfo() const { return _levelInfo ? &*_levelInfo : nullptr; }
  const std::vector<TableAnswerInfoData>& LevelList() const { return _levelList; }

  // [SECTION] Answering

  // The player tapped choice `index` (1 or 2). Ignored with no question, while the question's
  // settlement is under way or once it is settled.
  void UI_Choice(int index, Action action);
  // True when choice `index` of the question shown is a right one.
  bool IsRight(int index) const;
  // True from a right answer until its reward reply arrives (the choices do not judge meanwhile).
  bool IsSettling() const { return _looping; }
  // True once the question's reward reply arrived (until the next question).
  bool IsSettled() const { return _settled; }
  int RightCount() const { return _rightCount; }
  // The settlement id of the question shown.
  const std::string& SettleId() const { return _settleId; }

  // [SECTION] Settling

  void DoSettleWait() override;
  void DoFail() override;
  // What the reward and fail forms call back with: 1 after a video watched to its end (doubled),
  // 2 for the plain reward. Shows the next question and hands the reward over.
  void Continue(int value);
  // The reward hand-off: the doubled reward from the server (1) or the plain one credited here.
  void Cb_ShowCashCoin(int value);
  // Credits the level reward locally (after the passive-ad cadence, for a plain take).
  void GetRed(int value);
  // Refreshes the main screen's milestone slider.
  void AutoGetSliderReward();
  // Runs `action` after `time` seconds (nothing calls it).
  static void WaitForSecond(float time, Action action);
  void ShowAd() {}
  void GetAdReward() {}
  void CashReward(bool) {}
  void Fail(const std::string&) {}
  void Clear() override {}

  // The screen the marker and the choices live on: the main form when none is set here.
  void SetView(Logic::Game::IF_AnswerView* view) { _view = view; }

private:
  Logic::Game::IF_AnswerView* View();
  void GetResult();
  void SendUpgrade();
  void CB_SettleWait(const std::string& json);
  void CB_Fail(const std::string& json);
  // The reward of a settlement reply; null when it carries none. Advances the level once.
  std::optional<Rewards> TakeReward(const std::string& json);
  void StopLoop();
  // A callback that runs `fn` only while this mode lives and the question it was made for is shown.
  template <class F>
  auto Guard(F fn);

  std::vector<TableAnswerInfoData> _levelList;
  std::optional<TableAnswerInfoData> _levelInfo;
  Action _action;  // kept as the mode has it; nothing runs it
  std::any data;
  platform::Weak<SUIFW::BaseUIForm> _uiIfMain;
  [[maybe_unused]] int _rewardCount = 0;
  [[maybe_unused]] int _rewardType = 0;
  [[maybe_unused]] int _curlevel = 0;
  int _rightCount = 0;

  bool _answerRight = false;
  std::string _settleId;
  std::uint64_t _question = 0;  // grows with each question shown
  bool _judging = false;  // from a tap to its settlement 0.3 s later
  bool _looping = false;
  bool _settled = false;
  Logic::Game::IF_AnswerView* _view = nullptr;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};
