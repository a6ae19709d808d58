/*
 * Takes a quiz question from display to paid reward. CreateLevel opens a fresh settlement,
 * UI_Choice stores the verdict, and after a short delay GetResult turns it into a state change
 * that runs DoSettleWait or DoFail. Both send the same upgrade request, and the replies come back
 * through Guard to CB_SettleWait or CB_Fail, which take the reward and open a form. The form's
 * callback enters Continue, which brings up the next question and then credits _curRewards. The
 * flags _judging, _looping and _settled mark how far the current question has got, and CreateLevel
 * clears them all.
 */
#include "game/GL_GameMode_Answer.h"

#include <algorithm>
#include <random>

#include "SUIFW/SysDefine.h"
#include "SUIFW/UIManager.h"
#include "SUIFW/UI_Diplomats.h"
#include "SUIFW/UI_HintMessage.h"
#include "config/DDebug.h"
#include "core/GL_GameEvent.h"
#include "core/MethodExeTool.h"
#include "game/GL_SceneManager.h"
#include "game/IF_AnswerView.h"
#include "media/GL_AudioPlayback.h"
#include "net/GL_PlayerData.h"
#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "net/YS_NetLogic.h"
#include "protocol/records/Net_CB_Reward.h"
#include "protocol/records/Net_Rq_Upgrad.h"
#include "platform/base/Json.h"
#include "platform/Random.h"
#include "reward/EFlyItemType.h"
#include "protocol/EItemType.h"
#include "reward/MoneyText.h"
#include "save/EPrefsKey.h"
#include "save/GL_PlayerPrefs.h"
#include "sdk/FF_Interstitial.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/GL_AD_Logic.h"
#include "sdk/GL_Analytics_Logic.h"
#include "tables/DataModuleManager.h"
#include "tables/JsonHelper.h"

using SUIFW::SysDefine;
using SUIFW::UI_Diplomats;

namespace {

// Audio rows: the right-answer tips (10 to 16), the level sound and the wrong-answer tip.
constexpr int kRightTipFirst = 10;
constexpr int kRightTipLast = 16;
constexpr int kLevelSound = 7;
constexpr int kWrongTip = 6;

// A settlement id no earlier question of this player has had: 62 random bits from the system's
// source, not the game's seeded one, which repeats itself from run to run by design.
std::string NewSettleId() {
  static std::random_device device;
  // The mask keeps the id below 2^62, so it also fits a signed 64-bit integer; a draw of 0 becomes
  // 1, so the id is nonzero.
  std::uint64_t id = (std::uint64_t{device()} << 32 | device()) & ((std::uint64_t{1} << 62) - 1);
  return std::to_string(id == 0 ? 1 : id);
}

void Toast(const std::string& text) { SUIFW::UI_HintMessage::_().ShowMessage(text); }

}  // namespace

GL_GameMode_Answer::GL_GameMode_Answer() = default;

GL_GameMode_Answer::~GL_GameMode_Answer() {
  // Pending calls name this mode; a new mode replaces it on every re-initialisation.
  StopLoop();
  // StopLoop cancels only the resends, so the delayed judgement needs its own cancel. Replies
  // still on their way are stopped by _life, which expires with the mode.
  MethodExeTool::CancelInvoke(MethodExeTool::Handler(this, &GL_GameMode_Answer::GetResult));
}

template <class F>
auto GL_GameMode_Answer::Guard(F fn) {
  // The question number is copied when the request is made, while _question is read when the reply
  // arrives; a CreateLevel in between makes them differ. The life check must come first, because
  // reading _question needs a living mode.
  return [this, life = std::weak_ptr<int>(_life), question = _question, fn](const std::string& json) {
    if (life.expired()) return;
    if (question != _question) {
      DDebug::Log("~~~settlement reply of an earlier question; dropped");
      return;
    }
    (this->*fn)(json);
  };
}

// [SECTION] Questions

void GL_GameMode_Answer::Init() {
  const auto& table = DataModuleManager::instance().TableAnswerInfoData_Dictionary();
  _levelList.assign(table.Rows().begin(), table.Rows().end());
}

// Subtracting 1 before the modulo and adding it back keeps the last row reachable: with 10 rows,
// level 10 gives 9 % 10 + 1 = 10 and level 11 gives 10 % 10 + 1 = 1.
int GL_GameMode_Answer::RowNumber(int levelIndex, int rowCount) {
  if (rowCount <= 0) return levelIndex;
  if (levelIndex <= 0) return 1;
  return (levelIndex - 1) % rowCount + 1;
}

void GL_GameMode_Answer::CreateLevel(int levelIndex) {
  const int rows = static_cast<int>(_levelList.size());
  // RowNumber counts from 1 and the vector from 0. With at least one row the result lies in 1 to
  // rows, so the index is in range.
  if (rows > 0) _levelInfo = _levelList[static_cast<size_t>(RowNumber(levelIndex, rows) - 1)];
  else _levelInfo.reset();
  // A new question: its own settlement, nothing pending of the one before.
  StopLoop();
  MethodExeTool::CancelInvoke(MethodExeTool::Handler(this, &GL_GameMode_Answer::GetResult));
  // From here on, Guard drops the replies to requests of earlier questions.
  ++_question;
  _settleId = NewSettleId();
  _settled = false;
  // The GetResult call that would have cleared this flag may just have been cancelled; left set,
  // it would block every tap on the new question.
  _judging = false;
  // Sent last, so a listener that reads the mode finds the new question, its id and the cleared
  // flags.
  GL_GameEvent::instance().SendEvent(EEventID::RefreshGameMode);
}

// [SECTION] Answering

Logic::Game::IF_AnswerView* GL_GameMode_Answer::View() {
  // A view set through SetView wins. Otherwise the main form is looked up and remembered weakly,
  // and looked up again once that reference is empty. The result is null when there is no form or
  // it is not an IF_AnswerView, so callers must check it.
  if (_view) return _view;
  if (!_uiIfMain) {
    if (SUIFW::UIManager* manager = SUIFW::UIManager::Current()) _uiIfMain = manager->GetUI(SysDefine::UI_Path_Main);
  }
  return dynamic_cast<Logic::Game::IF_AnswerView*>(_uiIfMain.Get());
}

bool GL_GameMode_Answer::IsRight(int index) const {
  if (!_levelInfo) return false;
  const std::vector<int>& right = _levelInfo->CorrectAnswer;
  return std::find(right.begin(), right.end(), index) != right.end();
}

void GL_GameMode_Answer::UI_Choice(int index, Action action) {
  if (!_levelInfo) return;
  // Taps during the judging delay or after the reward are dropped silently; only the wait for the
  // server's reply, below, tells the player why.
  if (_judging || _settled) return;
  if (_looping) {
    // The answer is in; only its reply is missing. Judging again would settle the level twice.
    Toast("网络不太好，正在为你结算…");
    return;
  }
  _action = std::move(action);
  _answerRight = IsRight(index);
  if (_answerRight) {
    ++_rightCount;
    DDebug::Log("~~~答对了");
  } else {
    DDebug::Log("~~~答错了");
  }
  data.reset();
  if (Logic::Game::IF_AnswerView* view = View()) view->ShowAnswer(_answerRight);
  // Set before the delayed call is queued and cleared in GetResult, so a second tap in between
  // cannot change _answerRight or count twice.
  _judging = true;
  UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_NetLoading);
  MethodExeTool::Invoke(MethodExeTool::Handler(this, &GL_GameMode_Answer::GetResult), kJudgeDelay);
}

void GL_GameMode_Answer::GetResult() {
  UI_Diplomats::instance().CloseUI(SysDefine::UI_Path_NetLoading);
  // Cleared before the state change, because SetLevelState runs the settlement hook at once.
  _judging = false;
  SetLevelState(_answerRight ? ELevelState::SettleWait : ELevelState::Fail);
}

// [SECTION] Settling

void GL_GameMode_Answer::DoSettleWait() {
  _levelState = ELevelState::None;  // so the next right answer enters SettleWait again
  GL_AudioPlayback::instance().PlayTips(platform::Random::Range(kRightTipFirst, kRightTipLast + 1));
  GL_AudioPlayback::instance().Play(kLevelSound);
  // StopLoop does nothing unless this flag is set, so it must go together with the loop's
  // registration.
  _looping = true;
  // The -1 sets no limit on the resends; StopLoop ends them, on a reward, a new question or the
  // mode's destruction.
  MethodExeTool::Loop(MethodExeTool::Handler(this, &GL_GameMode_Answer::SendUpgrade), kResendSeconds, -1);
}

void GL_GameMode_Answer::SendUpgrade() {
  Net_Rq_Upgrad request = MakeRequest<Net_Rq_Upgrad>();
  request.type = kUpgradeType;
  request.sessId = _settleId;
  // Each resend gets its own guard, but _question stays the same while the loop runs, so a late
  // reply to an earlier send of this question still counts.
  GL_ServerCommunication::instance().Send(Cmd::Upgrade, JsonHelper::ToJson(request),
                                          Guard(&GL_GameMode_Answer::CB_SettleWait));
}

void GL_GameMode_Answer::StopLoop() {
  if (!_looping) return;
  _looping = false;
  MethodExeTool::CancelInvoke(MethodExeTool::Handler(this, &GL_GameMode_Answer::SendUpgrade));
}

std::optional<Rewards> GL_GameMode_Answer::TakeReward(const std::string& json) {
  Net_CB_Reward reply;
  // Unreadable JSON, a missing list and an empty list all count as no reward, and the level then
  // stays where it is.
  if (!platform::Json::Read(json, reply) || !reply.rewards || reply.rewards->empty()) return std::nullopt;
  // The level advances with the reply that settles it, once: a reply without a reward settles
  // nothing, and the resend that follows it would count the level again.
  GL_PlayerData& player = GL_PlayerData::instance();
  // Each call with a rewarding reply advances both counters, so callers must check _settled first.
  // Without a system config the reward is still returned but the levels do not move.
  if (player.SystemConfig()) {
    player.SetCurLevel(player.CurLevel() + 1);
    player.SetUserDayLevel(player.UserDayLevel() + 1);
  }
  return reply.rewards->front();
}

void GL_GameMode_Answer::CB_SettleWait(const std::string& json) {
  GL_Analytics_Logic::instance().SendLogEvent(EAnalyticsType::LevelUp);
  // Stored directly rather than through SetLevelState, so no hook runs and LastLevelState keeps
  // its value.
  _levelState = ELevelState::Settle1;
  if (_settled) return;  // a second reply to the resends of a settled question
  std::optional<Rewards> reward = TakeReward(json);
  if (!reward) {
    DDebug::LogWarning("~~~level-up reply without a reward; asked again in ", kResendSeconds, " s");
    return;
  }
  // Reached only with a reward in hand. The return above leaves the loop running, which is what
  // asks the server again.
  StopLoop();
  _settled = true;
  _curRewards = *reward;
  // The form may call back after the mode is gone, hence the weak life check. The type is spelled
  // out because std::any stores the exact type: with auto it would hold the lambda, and a cast to
  // std::function<void(int)> would fail.
  std::function<void(int)> onTaken = [this, life = std::weak_ptr<int>(_life)](int value) {
    if (!life.expired()) Continue(value);
  };
  UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_GetReward,
                                  std::vector<std::any>{static_cast<EItemType>(_curRewards.type), _curRewards.num,
                                                        std::move(onTaken)});
  GL_PlayerData::instance().GetTaskConfig();
}

void GL_GameMode_Answer::DoFail() {
  // SetLevelState ignores a repeated value, so without this reset a second wrong answer in a row
  // would not run this hook.
  _levelState = ELevelState::None;
  GL_AudioPlayback::instance().PlayTips(kWrongTip);
  Net_Rq_Upgrad request = MakeRequest<Net_Rq_Upgrad>();
  request.type = kUpgradeType;
  request.sessId = _settleId;
  GL_ServerCommunication::instance().Send(Cmd::Upgrade, JsonHelper::ToJson(request),
                                          Guard(&GL_GameMode_Answer::CB_Fail));
}

void GL_GameMode_Answer::CB_Fail(const std::string& json) {
  if (_settled) return;
  std::optional<Rewards> reward = TakeReward(json);
  // A wrong answer has no resend loop. Without a reward _settled stays false, so the player can
  // choose again, and the new request carries the same settlement id.
  if (!reward) {
    DDebug::LogWarning("~~~level reply without a reward; the question stays");
    return;
  }
  // A right answer tapped while this reply was on its way may have started the loop; the question
  // is settled now, so the resends end.
  StopLoop();
  _settled = true;
  _curRewards = *reward;
  std::function<void(int)> onTaken = [this, life = std::weak_ptr<int>(_life)](int value) {
    if (!life.expired()) Continue(value);
  };
  // The values are positional, and this form takes the callback first and the amount second,
  // unlike the reward form.
  UI_Diplomats::instance().ShowUI(SysDefine::UI_Path_Fail, std::vector<std::any>{std::move(onTaken), _curRewards.num});
}

void GL_GameMode_Answer::Continue(int value) {
  // CreateLevel does not touch _curRewards, so the finished question's reward can still be
  // credited below.
  GL_SceneManager::instance().CreateGame();
  if (Logic::Game::IF_AnswerView* view = View()) {
    view->MoveChoiceGroup();
    view->MoveBack();
  }
  Cb_ShowCashCoin(value);
  AutoGetSliderReward();
  if (auto& guide = UI_Diplomats::instance().GetHooks().triggerMainGuide) guide(nullptr);
}

void GL_GameMode_Answer::Cb_ShowCashCoin(int value) {
  GL_PlayerData& player = GL_PlayerData::instance();
  GL_Analytics_Logic::instance().SendLogEvent("CompleteLevel" + std::to_string(player.UserDayLevel()));
  const bool newPlayerPending = GL_PlayerPrefs::GetInt(EPrefsKey::IsReceiveNewPlayer) == 0;
  if (value == 1) {
    // The reply handler captures nothing and fetches the player again, so it does not depend on
    // this mode still existing. A reply that is not coins, or has no positive amount, changes
    // nothing.
    YS_NetLogic::instance().UpgradeDouble(player.CurLevel(), kUpgradeType, [](const Rewards& reward) {
      if (reward.type != static_cast<int>(EItemType::Coin) || reward.num <= 0) return;
      GL_PlayerData& p = GL_PlayerData::instance();
      p.SetCoin(p.Coin() + reward.num);
      GL_GameEvent::instance().SendEvent(EEventID::RefreshCurrency, MakeEventParam(Logic::Fly::EFlyItemType::Coin));
      Toast("恭喜！获得" + std::to_string(reward.num) + "金币");
    });
    if (newPlayerPending) player.GetNewPlayerReward(true);
  }
  // The doubled reply credits coins only, so a Bogus reward is credited through GetRed even after
  // a watched video (value 1).
  if (value == 2 || _curRewards.type == static_cast<int>(EItemType::Bogus)) GetRed(value);
  // TakeReward has already moved the level on, so 2 here normally means that the first level was
  // just completed.
  if (newPlayerPending && player.CurLevel() == 2) player.GetNewPlayerReward(true);
}

void GL_GameMode_Answer::GetRed(int value) {
  GL_PlayerData& player = GL_PlayerData::instance();
  const bool passiveOff = player.AppConfig && player.AppConfig->isPassive == 1;
  // The ad cadence runs for a plain take above level 4. A missing AppConfig leaves it on;
  // isPassive equal to 1 turns it off.
  if (value != 1 && !passiveOff && player.CurLevel() > 4) {
    const PlayerCostState* tier = player.GetPlayerCostState();
    const CostState cost = tier ? tier->costState() : CostState::Normal;
    // The stored counter picks the step: 1, 2 and 3 have their own cases, while 0 and 4 both give
    // step 0, the default.
    const int step = player.idiomConjCoinReward() % 4;
    auto countOne = [] { GL_PlayerData::instance().SetidiomConjCoinReward(GL_PlayerData::instance().idiomConjCoinReward() + 1); };
    switch (step) {
      // Outside the Vip tier the counter moves only once the ad was watched; otherwise it stays at
      // 3 and the next plain take offers the ad again.
      case 3:
        if (cost == CostState::Vip) {
          countOne();
        } else {
          DDebug::Log("***** 播放被动激励");
          GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Reward_GetDoubleReward, [countOne](bool watched) {
            if (watched) countOne();
          });
        }
        break;
      case 2:
        countOne();
        if (cost == CostState::Low) {
          DDebug::Log("***** 播放低价值被动插屏");
          GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Interstitial_AllDialog);
          FF_Interstitial::instance().Minus();
        }
        break;
      case 1: countOne(); break;
      default:
        countOne();
        if (cost == CostState::Low || cost == CostState::Middle) {
          DDebug::Log("***** 播放中低价值被动插屏");
          GL_AD_Logic::instance().PlayAD(GL_AD_Interface::AD_Interstitial_AllDialog);
          FF_Interstitial::instance().Minus();
        }
        break;
    }
    // The default step raises 4 to 5, which wraps to 1 here, so a counter that starts at 0 runs 1,
    // 2, 3, 4, 1 and does not return to 0.
    if (player.idiomConjCoinReward() > 4) player.SetidiomConjCoinReward(1);
    GL_AD_Logic::instance().PLayInterstitial();
  }
  // Checked after the cadence, so a zero reward can still show ads but sends no refresh and no
  // toast. Types other than Coin and Bogus are not credited either.
  if (_curRewards.num == 0) return;
  if (_curRewards.type == static_cast<int>(EItemType::Coin)) {
    player.SetCoin(player.Coin() + _curRewards.num);
    GL_GameEvent::instance().SendEvent(EEventID::RefreshCurrency, MakeEventParam(Logic::Fly::EFlyItemType::Coin));
    Toast("恭喜！获得" + std::to_string(_curRewards.num) + "金币通关奖励。");
  } else if (_curRewards.type == static_cast<int>(EItemType::Bogus)) {
    player.SetBogus(player.Bogus() + static_cast<float>(_curRewards.num));
    GL_GameEvent::instance().SendEvent(EEventID::RefreshCurrency, MakeEventParam(Logic::Fly::EFlyItemType::Bogus));
    Toast("恭喜！获得" + MoneyText::Yuan(_curRewards.num) + "元现金通关奖励。");
  }
}

void GL_GameMode_Answer::AutoGetSliderReward() { GL_GameEvent::instance().SendEvent(EEventID::RefreshPosition); }

void GL_GameMode_Answer::WaitForSecond(float time, Action action) {
  // The time and action are passed as parameters, not captured, because a coroutine's frame keeps
  // its parameters, while captures would live in the temporary lambda, which is gone before the
  // wait ends.
  MethodExeTool::StartRoutine([](float seconds, Action then) -> platform::Routine {
    co_await platform::WaitSeconds{seconds};
    if (then) then();
  }(time, std::move(action)));
}
