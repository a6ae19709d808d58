#pragma once
// "Main": the home of the game. A bottom navigation with four pages (answer, task coins,
// withdraw, activity); on the answer page the quiz (the question card, two big choices, the
// right/wrong marker), the entry buttons (sign-day growth, production, player group, the minors'
// countdown, the new sign-in page) and the milestone slider; on the task page the video-coin
// panel and the task list. Pages whose screens come later open their forms by name; until those
// forms are listed, the page shows its own frame (docs/architecture.md lists them).
//
// Template properties (ScreenComponents): listSprite (two sprites: ready, waiting), taskItem (the
// task row template).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SUIFW/BaseUIForm.h"
#include "core/EventParam.h"
#include "core/FreshOnCopy.h"
#include "game/IF_AnswerView.h"
#include "protocol/records/Net_CB_TaskArr.h"
#include "protocol/records/Net_CB_VideoRed.h"
#include "platform/Object.h"
#include "screens/Game/QuestionCard.h"

class Timer;

namespace platform {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RawImage;
class Sprite;
class Text;
class Toggle;
}  // namespace platform

namespace SUIFW::Diplomats::Main {

// The task page's video-coin button.
enum class EDragRedpackState : int { Can = 0, CD = 1, Exhaust = 2 };

class UI_IF_Main : public platform::Copyable<UI_IF_Main, BaseUIForm>, public Logic::Game::IF_AnswerView {
public:
  UI_IF_Main();
  ~UI_IF_Main() override;

  // Seconds a minor may play a day.
  static constexpr int kPlaySecondsPerDay = 5400;
  // The choices slide in from three screens to the right to this place.
  static constexpr float kChoiceY = -450;
  static constexpr float kChoiceSlideSeconds = 1;

  // [SECTION] Form hooks
  void Init() override;
  void Refresh(bool recall) override;
  void onUpdate() override;
  void Hiding() override;
  void OnDestroy() override;

  // [SECTION] Pages
  // "Task" switches to the task page, "Main" to the answer page; other names do nothing.
  void ChangePage(const std::string& page);
  // Switches to the withdraw page (the top bar's counters, the reward form's withdraw button).
  void ChangeToWithdrawPage();
  bool IsWithdrawPageShown() const;
  platform::GameObject* ShowNow() const { return _showNow.Get(); }
  void SetShowNow(platform::GameObject* page);
  // The badge of claimable tasks; true when there is one.
  bool ShowTask();

  // [SECTION] The quiz (IF_AnswerView)
  // Fills the question card from the quiz mode's question.
  void RefreshGameMode(EventParamPtr param = nullptr);
  void ShowAnswer(bool right) override;
  void MoveChoiceGroup() override;
  void MoveBack() override;
  // The choice the player tapped last (1 or 2; 0 before the first).
  int TappedChoice() const { return _tappedChoice; }
  Game::QuestionCard& Card() { return _card; }

  // [SECTION] Entries other screens may bind to
  void OnBtnGoldenpig();
  void OnClickNewbieSign();
  void SetCanvas();
  static void ChangeMessage(bool pick, platform::Text* t);

  // [SECTION] Task page
  void RefreshVideoCoin();
  void RefreshTaskList();
  EDragRedpackState BtnState() const { return _btnState; }
  const std::vector<Net_CB_TaskArr>& Tasks() const { return tasks; }
  // Orders tasks as the page lists them: claimable, in progress, claimed; others left out.
  static std::vector<Net_CB_TaskArr> OrderTasks(const std::vector<Net_CB_TaskArr>& list);

  // [SECTION] Milestone slider
  void RefreshPosition(EventParamPtr param = nullptr);
  bool LevelReward() const { return _levelReward; }

  // The four toggles (the reward form and the top bar switch them on).
  platform::Weak<platform::Toggle> answerPageToggle, taskPageToggle, withdrawPageToggle, activityPageToggle;

  // Set on the template.
  std::vector<std::shared_ptr<platform::Sprite>> listSprite;
  std::string taskItem;

  std::string _answerCount = "第<color=#f58c3e>{0}</color>题";
  std::vector<std::string> _explainList = {"还差<color=#fdff3c>{0}关</color>即可领取奖励", "点击金币即可领取！"};
  std::vector<std::string> _taskDescription = {"今日剩余<color=#ff0000>{0}</color>次", "领取转圈红包{0}个",
                                               "看视频领取金币{0}次", "通关{0}次", "每日登录"};

private:
  void InitPages();
  void InitQuiz();
  void InitEntries();
  void InitAnti();
  void InitTaskPanel();
  void InitMilestone();
  void TryBuildMilestone();
  void OnAnswerToggle(bool on);
  void OnTaskToggle(bool on);
  void OnWithdrawToggle(bool on);
  void OnActivityToggle(bool on);
  // The withdraw page's own frame: the balances and the withdraw rules.
  void FillWithdrawFrame();
  void SetMainUpVisible(bool visible);
  void ShowTips(bool exit);
  void OnGoTask();
  void SetVideoCoinState(EDragRedpackState state);
  void OnMilestoneButton();
  void OnMilestoneDrawn(const std::string& json, int index);
  void RefreshSignDay(EventParamPtr param = nullptr);
  void GoToProduction();
  void RefreshSignInEntry();
  void OnQQ();
  void Listen(bool on);
  // Opens a form of a later issue when it is listed; until then the call is only logged.
  static void OpenLater(const std::string& name, const std::any& data = {});

  // [SECTION] Fields that carry behaviour
  platform::Weak<platform::GameObject> _showNow;
  bool _levelReward = false;
  bool _milestoneDone = false;  // the slider was taken away for the run
  bool _switchesPending = false;  // shown before the feature switches arrived
  bool _loginPending = false;     // shown before the login-withdraw configuration arrived
  int _curMilestoneInfoIndex = -1;
  EDragRedpackState _btnState = EDragRedpackState::Can;
  double _cdTime = 0;
  std::optional<Net_CB_VideoRed> _videoRed;
  std::vector<Net_CB_TaskArr> tasks;
  platform::Weak<platform::GameObject> audio;

  // [SECTION] Nodes
  platform::Weak<platform::GameObject> _taskCoinPage, _answerPage, _withdrawPage, _activityPage;
  platform::Weak<platform::Text> _taskTipsText;
  platform::Weak<platform::GameObject> _anti, _signDay, _qq, _dragRedpack, _newSignInPage;
  platform::Weak<platform::Text> _antiText, _signDayText, _growText, _newSignText, _newSignDayTips;
  platform::Weak<platform::Text> _userLevel;
  Game::QuestionCard _card;
  platform::Weak<platform::GameObject> _taskPanel, _taskContent;
  platform::Weak<platform::Text> _timesTips, _useTime;
  platform::Weak<platform::Image> _taskPlanFill, _goTaskImage;
  platform::Weak<platform::GameObject> _slider, _sliderButton;
  platform::Weak<platform::Text> _sliderText, _sliderFillText, _sliderButtonText;
  platform::Weak<platform::Image> _sliderFill, _sliderIcon;
  platform::Weak<platform::ParticleSystem> _sunShines, _particleBroken;

  int _tappedChoice = 0;
  bool _listening = false;
  FreshOnCopy<Timer> _antiTimer;
  FreshOnCopy<Timer> _videoTimer;
};

}  // namespace SUIFW::Diplomats::Main
